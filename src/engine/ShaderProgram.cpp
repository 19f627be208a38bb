/*
 * Judges a pair of shader sources by their text alone and keeps the set of uniform names they
 * declare; no GL call is made here. initWithSources checks and scans both sources and sets
 * compiled_; link needs that flag and stamps the program with the renderer's context generation.
 * isValid compares the stamp with the present generation, so a new context makes the program
 * invalid without any call to it, and a rebuild has to end with link, which takes the new stamp.
 */
#include "engine/ShaderProgram.h"

#include <cctype>

#include "engine/AndroidLog.h"
#include "engine/Renderer.h"
#include "engine/SceneDirector.h"

namespace {
const char* kTag = "ShaderProgram";

std::uint64_t currentGeneration() { return SceneDirector::getInstance()->getRenderer()->getContextGeneration(); }

std::string withoutComments(const std::string& s) {
    std::string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s.compare(i, 2, "//") == 0) {
            std::size_t end = s.find('\n', i);
            if (end == std::string::npos) break;
            // One short of the newline, because the loop's ++i then lands on it and copies it.
            i = end - 1;
        } else if (s.compare(i, 2, "/*") == 0) {
            std::size_t end = s.find("*/", i + 2);
            if (end == std::string::npos) break;
            out += ' ';
            i = end + 1;
        } else {
            out += s[i];
        }
    }
    return out;
}

bool isWordChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// Matches whole words: "main" is not found in "domain" or "main2". A rejected hit moves the search
// on by one character, so a later real match still counts.
bool hasWord(const std::string& s, const std::string& word) {
    for (std::size_t p = s.find(word); p != std::string::npos; p = s.find(word, p + 1)) {
        bool before = p == 0 || !isWordChar(s[p - 1]);
        bool after = p + word.size() >= s.size() || !isWordChar(s[p + word.size()]);
        if (before && after) return true;
    }
    return false;
}

// "uniform [precision] type name[, name][[n]];" declarations.
void collectUniforms(const std::string& source, std::set<std::string, std::less<>>& out) {
    const std::string s = withoutComments(source);
    const std::string keyword = "uniform";
    std::size_t next = 0;
    for (std::size_t p = s.find(keyword); p != std::string::npos; p = s.find(keyword, next)) {
        next = p + keyword.size();
        // Skips "uniform" as a part of a longer name; `next` is already past it, so the search
        // goes on.
        if ((p > 0 && isWordChar(s[p - 1])) || (next < s.size() && isWordChar(s[next]))) continue;
        std::size_t end = s.find(';', p);
        if (end == std::string::npos) return;
        std::string decl = s.substr(p + keyword.size(), end - p - keyword.size());
        for (char& c : decl) {
            if (c == ',') c = ' ';
        }
        // Words in order: qualifiers, the type, then names (array sizes dropped).
        std::vector<std::string> words;
        std::string word;
        bool inBrackets = false;
        // The added space ends the last word, which would otherwise never be pushed.
        for (char c : decl + " ") {
            if (c == '[') inBrackets = true;
            if (inBrackets) {
                if (c == ']') inBrackets = false;
                continue;
            }
            if (isWordChar(c)) {
                word += c;
            } else if (!word.empty()) {
                words.push_back(word);
                word.clear();
            }
        }
        std::size_t first = 0;
        while (first < words.size() &&
               (words[first] == "lowp" || words[first] == "mediump" || words[first] == "highp")) {
            ++first;
        }
        // Skips the type and keeps the names. "uniform mediump vec2 u_a, u_b[4];" gives the words
        // mediump, vec2, u_a, u_b; `first` is 1, so u_a and u_b go in.
        for (std::size_t i = first + 1; i < words.size(); ++i) out.insert(words[i]);
        next = end;
    }
}
}  // namespace

const char* const ShaderProgram::kPositionTextureColorNoMvpVertex =
    "attribute vec4 a_position;\n"
    "attribute vec2 a_texCoord;\n"
    "attribute vec4 a_color;\n"
    "varying vec4 v_fragmentColor;\n"
    "varying vec2 v_texCoord;\n"
    "void main()\n"
    "{\n"
    "    gl_Position = a_position;\n"
    "    v_fragmentColor = a_color;\n"
    "    v_texCoord = a_texCoord;\n"
    "}\n";

const char* const ShaderProgram::kPositionTextureColorVertex =
    "attribute vec4 a_position;\n"
    "attribute vec2 a_texCoord;\n"
    "attribute vec4 a_color;\n"
    "uniform mat4 u_MVPMatrix;\n"
    "varying vec4 v_fragmentColor;\n"
    "varying vec2 v_texCoord;\n"
    "void main()\n"
    "{\n"
    "    gl_Position = u_MVPMatrix * a_position;\n"
    "    v_fragmentColor = a_color;\n"
    "    v_texCoord = a_texCoord;\n"
    "}\n";

ShaderProgram* ShaderProgram::createWithSources(const std::string& vertexSource, const std::string& fragmentSource) {
    return makeAutoreleasedWith<ShaderProgram>([&](ShaderProgram* p) {
        return p->initWithSources(vertexSource, fragmentSource) && p->link();
    });
}

bool ShaderProgram::compile(const std::string& source, const char* stage) {
    const std::string code = withoutComments(source);
    if (code.find_first_not_of(" \t\r\n") == std::string::npos) {
        AndroidLog::print(AndroidLog::ERROR, kTag, "the %s shader is empty", stage);
        return false;
    }
    if (!hasWord(code, "main")) {
        AndroidLog::print(AndroidLog::ERROR, kTag, "the %s shader has no main function", stage);
        return false;
    }
    return true;
}

// Resets first, so a failed check leaves no old uniforms and nothing for link to accept. reset
// keeps the sources, so a rebuild may pass in the references from getVertexSource and
// getFragmentSource.
bool ShaderProgram::initWithSources(const std::string& vertexSource, const std::string& fragmentSource) {
    reset();
    vertexSource_ = vertexSource;
    fragmentSource_ = fragmentSource;
    if (!compile(vertexSource, "vertex") || !compile(fragmentSource, "fragment")) return false;
    collectUniforms(vertexSource, uniforms_);
    // Both stages share one set, so a uniform declared in both is held once.
    collectUniforms(fragmentSource, uniforms_);
    compiled_ = true;
    return true;
}

bool ShaderProgram::link() {
    if (!compiled_) {
        AndroidLog::print(AndroidLog::ERROR, kTag, "link: nothing compiled");
        return false;
    }
    linked_ = true;
    ++linkCount_;
    generation_ = currentGeneration();
    return true;
}

void ShaderProgram::updateUniforms() {
    if (!linked_) AndroidLog::print(AndroidLog::WARN, kTag, "updateUniforms before link");
}

void ShaderProgram::reset() {
    compiled_ = false;
    linked_ = false;
    uniforms_.clear();
    generation_ = 0;
}

bool ShaderProgram::isValid() const { return linked_ && generation_ == currentGeneration(); }
