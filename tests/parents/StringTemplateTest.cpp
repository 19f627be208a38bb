// The string template engine: its tokens, what a loaded template writes
// after properties are set and blocks are switched or repeated, includes
// from memory and from files, and its errors.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "parents/template/LoaderFile.h"
#include "parents/template/LoaderMemory.h"
#include "parents/template/Template.h"
#include "parents/template/Tokenizer.h"

namespace {

using NL::Template::Block;
using NL::Template::LoaderFile;
using NL::Template::LoaderMemory;
using NL::Template::Template;
using Tokenizer = NL::Template::Private::Tokenizer;

// Writes each token as its type number and value, so "Hi {{ name }}!" becomes "1[Hi ] 5[name] 1[!]
// 0[]". In the cases below 0 is the end, 1 text, 2 a block, 3 its end, 4 an include and 5 a
// property.
std::string tokens(const std::string& text) {
    Tokenizer tokenizer(text);
    std::string out;
    // The limit of 20 tokens keeps a tokenizer that never reaches the end from hanging the test.
    for (int i = 0; i < 20; ++i) {
        const Tokenizer::Token token = tokenizer.next();
        out += std::to_string(token.type) + "[" + token.value + "]";
        if (token.type == Tokenizer::kEnd) break;
        out += " ";
    }
    return out;
}

struct TokenCase {
    const char* name;
    const char* text;
    const char* tokens;  // type[value] ... up to the end
};
void PrintTo(const TokenCase& c, std::ostream* os) { *os << c.name; }

class TemplateTokens : public ::testing::TestWithParam<TokenCase> {};

TEST_P(TemplateTokens, AreReadInOrderWithTheTextBeforeATagFirst) {
    EXPECT_EQ(tokens(GetParam().text), GetParam().tokens);
}

// A tag needs one blank after its opening part and one before its closing part; anything else
// stays plain text. Dots, slashes and underscores are accepted in names, a hyphen is not. An empty
// name is allowed, which is why two blanks alone still make a tag. In MalformedThenGood the broken
// "{{ x }" becomes text up to the point where the next good tag begins.
INSTANTIATE_TEST_SUITE_P(
    Texts, TemplateTokens,
    ::testing::Values(
        TokenCase{"Empty", "", "0[]"}, TokenCase{"TextToTheEnd", "abc", "1[abc] 0[]"},
        TokenCase{"PropertyAlone", "{{ first.name }}", "5[first.name] 0[]"},
        TokenCase{"TextThenTagThenText", "Hi {{ name }}!", "1[Hi ] 5[name] 1[!] 0[]"},
        TokenCase{"BlockAndEndBlock", "{% block row_1 %}x{% endblock %}", "2[row_1] 1[x] 3[] 0[]"},
        TokenCase{"Include", "{% include parts/head.html %}", "4[parts/head.html] 0[]"},
        TokenCase{"EmptyName", "{{  }}{% block  %}", "5[] 2[] 0[]"},
        TokenCase{"PropertyWithoutBlanks", "{{name}}", "1[{{name}}] 0[]"},
        TokenCase{"BlankInsideTheName", "{{ na me }}", "1[{{ na me }}] 0[]"},
        TokenCase{"TwoBlanks", "{{  name }}", "1[{{  name }}] 0[]"},
        TokenCase{"ForbiddenCharacter", "{{ a-b }}", "1[{{ a-b }}] 0[]"},
        TokenCase{"MissingClosing", "{{ name }", "1[{{ name }] 0[]"},
        TokenCase{"BlockWithoutItsBlank", "{% block row%}", "1[{% block row%}] 0[]"},
        TokenCase{"UnknownKeyword", "{% blocks row %}", "1[{% blocks row %}] 0[]"},
        TokenCase{"MalformedThenGood", "{{ x }{{ y }}", "1[{{ x }] 5[y] 0[]"},
        TokenCase{"TagsBackToBack", "{{ a }}{{ b }}", "5[a] 5[b] 0[]"}),
    [](const ::testing::TestParamInfo<TokenCase>& info) { return std::string(info.param.name); });

// Reading past the end is harmless: the tokenizer repeats the end token, so a caller may ask
// again.
TEST(TemplateTokenizer, AnswersTheEndAgainOnceTheTextIsRead) {
    Tokenizer tokenizer("a");
    EXPECT_EQ(tokenizer.next().type, Tokenizer::kText);
    EXPECT_EQ(tokenizer.next().type, Tokenizer::kEnd);
    EXPECT_EQ(tokenizer.next().type, Tokenizer::kEnd);
}

std::string rendered(const Template& page) {
    std::ostringstream out;
    page.render(out);
    return out.str();
}

struct RenderCase {
    const char* name;
    const char* text;
    // Sets up the loaded template for the case: properties, switches and repeats.
    std::function<void(Template&)> fill;
    const char* output;
};
void PrintTo(const RenderCase& c, std::ostream* os) { *os << c.name; }

class TemplateRendering : public ::testing::TestWithParam<RenderCase> {};

TEST_P(TemplateRendering, WritesWhatThePropertiesAndBlocksSay) {
    LoaderMemory loader;
    loader.add("page", GetParam().text);
    Template page(loader);
    page.load("page");
    // Must run after load, because loading drops earlier properties and blocks.
    GetParam().fill(page);
    EXPECT_EQ(rendered(page), GetParam().output);
    // The second pass shows that rendering leaves properties, switches and copies as they were.
    EXPECT_EQ(rendered(page), GetParam().output) << "rendered again";
}

// The title stands both outside and inside the block, so a value that leaked from one scope into
// the other would show in the output.
const char* const kRows = "<{{ title }}>{% block row %}[{{ n }}{{ title }}]{% endblock %}</>";

INSTANTIATE_TEST_SUITE_P(
    Templates, TemplateRendering,
    ::testing::Values(
        RenderCase{"TopLevelProperty", "Hi {{ name }}!", [](Template& t) { t.set("name", "Ada"); }, "Hi Ada!"},
        RenderCase{"UnsetPropertyIsEmpty", "Hi {{ name }}!", [](Template&) {}, "Hi !"},
        RenderCase{"PropertySetTwiceKeepsTheLast", "{{ a }}",
                   [](Template& t) {
                       t.set("a", "1");
                       // The second value replaces the first instead of being added to it.
                       t.set("a", "2");
                   },
                   "2"},
        RenderCase{"TheTemplatesPropertyDoesNotReachABlock", kRows, [](Template& t) { t.set("title", "T"); },
                   "<T>[]</>"},
        RenderCase{"ABlocksOwnProperties", kRows,
                   [](Template& t) {
                       t.set("title", "T");
                       // Each block("row") call reaches the same block, so the values set by the
                       // two calls add up. Its own title "r" is written inside the brackets while
                       // the template's "T" stays outside.
                       t.block("row").set("n", "1");
                       t.block("row").set("title", "r");
                   },
                   "<T>[1r]</>"},
        RenderCase{"DisabledBlock", kRows, [](Template& t) { t.block("row").disable(); }, "<></>"},
        RenderCase{"DisabledThenEnabled", kRows,
                   [](Template& t) {
                       // Switching a block off and on again brings back its content; nothing is
                       // lost in between.
                       t.block("row").disable();
                       t.block("row").enable();
                   },
                   "<>[]</>"},
        RenderCase{"RepeatedThreeTimes", kRows,
                   [](Template& t) {
                       Block& row = t.block("row");
                       row.repeat(3);
                       // Copies are counted from 0, so copy 0 gets "1" and copy 2 gets "3". Their
                       // title was not set and stays empty.
                       for (int i = 0; i < 3; ++i) row[i].set("n", std::to_string(i + 1));
                   },
                   "<>[1][2][3]</>"},
        RenderCase{"RepeatedNoTime", kRows, [](Template& t) { t.block("row").repeat(0); }, "<></>"},
        RenderCase{"RepeatedCopiesTakeTheBlockAsItWas",
                   kRows,
                   [](Template& t) {
                       Block& row = t.block("row");
                       row.set("n", "before");
                       row.repeat(2);
                       // This reaches only the original block, which is no longer written once
                       // copies exist. Both copies keep "before", and the title set on copy 1
                       // shows only in the second.
                       row.set("n", "after");
                       row[1].set("title", "x");
                   },
                   "<>[before][beforex]</>"},
        RenderCase{"RepeatedAgainStartsAfresh", kRows,
                   [](Template& t) {
                       Block& row = t.block("row");
                       row.repeat(3);
                       // A new repeat replaces the earlier copies instead of adding to them: one
                       // is left, not four.
                       row.repeat(1);
                   },
                   "<>[]</>"},
        RenderCase{"DisabledRepeatedBlock", kRows,
                   [](Template& t) {
                       t.block("row").repeat(2);
                       // The switch on the block itself covers its copies too, so neither is
                       // written.
                       t.block("row").disable();
                   },
                   "<></>"},
        RenderCase{"NestedBlocks", "{% block a %}a{% block b %}{{ v }}{% endblock %}{% endblock %}",
                   [](Template& t) { t.block("a").block("b").set("v", "B"); }, "aB"},
        RenderCase{"TwoBlocksOfOneNameFindTheFirst", "{% block r %}1{{ v }}{% endblock %}{% block r %}2{{ v }}{% endblock %}",
                   [](Template& t) { t.block("r").set("v", "!"); }, "1!2"},
        RenderCase{"ExtraEndBlockAtTheTopIsIgnored", "a{% endblock %}b{% endblock %}", [](Template&) {}, "ab"},
        RenderCase{"UnclosedBlockStays", "a{% block r %}b{{ v }}", [](Template& t) { t.block("r").set("v", "!"); },
                   "ab!"},
        RenderCase{"MalformedTagsAreWrittenUnchanged", "{{name}} {{ na me }} {% block x%}",
                   [](Template& t) { t.set("name", "no"); }, "{{name}} {{ na me }} {% block x%}"}),
    [](const ::testing::TestParamInfo<RenderCase>& info) { return std::string(info.param.name); });

TEST(TemplateErrors, AMissingBlockAndACopyPastTheLastThrow) {
    LoaderMemory loader;
    // Two levels are needed to show that a lookup does not search inside nested blocks.
    loader.add("page", "{% block outer %}{% block inner %}{% endblock %}{% endblock %}");
    Template page(loader);
    page.load("page");
    // The lookup throws a plain C string, not a std::exception, so it has to be caught as const
    // char*.
    try {
        page.block("inner");
        ADD_FAILURE() << "only direct children are found";
    } catch (const char* message) {
        EXPECT_STREQ(message, "Block not found");
    }
    // Block names are compared with their case.
    EXPECT_THROW(page.block("Outer"), const char*);
    Block& outer = page.block("outer");
    EXPECT_NO_THROW(outer.block("inner"));
    outer.repeat(2);
    EXPECT_NO_THROW(outer[1]);
    // Two copies have the indexes 0 and 1, so 2 is the first one out of range.
    EXPECT_THROW(outer[2], std::out_of_range);
}

TEST(TemplateLoading, IncludesFromMemoryJoinTheNodeTheyStandIn) {
    LoaderMemory loader;
    // An include adds its content to the node it stands in. The title from head therefore becomes
    // a property of the page itself, and the n from row one of the body block.
    loader.add("page", "<{% include head %}|{% block body %}{% include row %}{% endblock %}|{% include none %}>");
    loader.add("head", "{{ title }}");
    loader.add("row", "{{ n }};");
    // Adding a name twice keeps the first text, so the page still shows the title.
    loader.add("head", "a second head is never read");
    Template page(loader);
    page.load("page");
    page.set("title", "T");
    page.block("body").set("n", "1");
    EXPECT_EQ(rendered(page), "<T|1;|>") << "a missing include loads as nothing";
}

TEST(TemplateLoading, AnIncludeMayLeaveItsBlockOpenForTheIncludingText) {
    LoaderMemory loader;
    // The included text opens block b and does not close it. The first {{ v }} therefore falls
    // inside b, the end tag here closes it, and the second belongs to the page: "(" then "in" then
    // "top".
    loader.add("page", "{% include open %}{{ v }}{% endblock %}{{ v }}");
    loader.add("open", "{% block b %}(");
    Template page(loader);
    page.load("page");
    page.set("v", "top");
    page.block("b").set("v", "in");
    EXPECT_EQ(rendered(page), "(intop");
}

TEST(TemplateLoading, LoadingAgainOrClearingEmptiesTheTemplate) {
    LoaderMemory loader;
    loader.add("one", "1{{ v }}{% block b %}b{% endblock %}");
    loader.add("two", "2{{ v }}");
    Template page(loader);
    page.load("one");
    page.set("v", "!");
    // Both texts use v, so a value kept from the first load would show up as "2!".
    page.load("two");
    EXPECT_EQ(rendered(page), "2") << "properties go with the old text";
    EXPECT_THROW(page.block("b"), const char*);
    page.clear();
    EXPECT_EQ(rendered(page), "");
    // A missing template is not an error here: it loads as an empty one.
    page.load("missing");
    EXPECT_EQ(rendered(page), "");
}

TEST(TemplateLoading, TheTemplatesOwnEnabledFlagIsNotConsulted) {
    LoaderMemory loader;
    loader.add("page", "shown");
    Template page(loader);
    page.load("page");
    // Switching off takes effect where a parent writes its blocks, and the template itself has no
    // parent.
    page.disable();
    EXPECT_EQ(rendered(page), "shown");
}

TEST(TemplateLoaders, SayWhyATemplateIsMissing) {
    LoaderMemory memory;
    memory.add("a", "first");
    memory.add("a", "second");
    EXPECT_EQ(memory.load("a").data, "first");
    EXPECT_TRUE(memory.load("a").valid);
    // A failed load is reported in the result, with valid false, empty data and a message, and
    // nothing is thrown.
    const auto missing = memory.load("b");
    EXPECT_FALSE(missing.valid);
    EXPECT_EQ(missing.data, "");
    EXPECT_EQ(missing.error, "b not found.");

    LoaderFile files;
    // The process id makes it unlikely that such a file exists. Hyphens are fine here because the
    // path goes straight to the loader and not through an include tag.
    const std::string path = "/tmp/q2-no-such-template-" + std::to_string(::getpid());
    const auto none = files.load(path);
    EXPECT_FALSE(none.valid);
    EXPECT_EQ(none.data, "");
    EXPECT_EQ(none.error, "Could not open file " + path);
}

TEST(TemplateLoading, IncludesFromFilesAreReadByTheirPaths) {
    // Paths of NAME characters only.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("q2_templates_" + std::to_string(::getpid()));
    // The folder name uses underscores because a hyphen in the path would turn the include tag
    // into plain text.
    std::filesystem::create_directories(folder);
    const std::string head = (folder / "head.txt").string();
    const std::string page = (folder / "page.txt").string();
    // Binary mode keeps the line ending as written on every platform. The temporary stream closes
    // at the end of the statement, so the file is complete before it is loaded.
    std::ofstream(head, std::ios::binary) << "Report for {{ name }}\r\n";
    std::ofstream(page, std::ios::binary) << "{% include " << head << " %}{% block skill %}- {{ skill }}\n{% endblock %}";
    LoaderFile loader;
    EXPECT_EQ(loader.load(head).data, "Report for {{ name }}\r\n") << "read unchanged";
    Template report(loader);
    report.load(page);
    report.set("name", "M");
    Block& skill = report.block("skill");
    // The copies must exist before they are filled by index.
    skill.repeat(2);
    skill[0].set("skill", "Adding");
    skill[1].set("skill", "Counting");
    EXPECT_EQ(rendered(report), "Report for M\r\n- Adding\n- Counting\n");
    std::filesystem::remove_all(folder);
}

TEST(TemplateLoading, AnIncludeCycleEndsWithAnErrorAndLeavesTheTemplateEmpty) {
    LoaderMemory loader;
    // The shortest cycle: a template that includes itself.
    loader.add("self", "x{% include self %}");
    // Each round opens another block before the next include, so this load fails with many blocks
    // still open.
    loader.add("ping", "{% block b %}{% include pong %}");
    loader.add("pong", "{% include ping %}");
    Template page(loader);
    // Both names go through one Template object, so the second load also starts from the state a
    // failed load left behind.
    for (const char* name : {"self", "ping"}) {
        try {
            page.load(name);
            ADD_FAILURE() << name << " loaded";
        } catch (const std::runtime_error& error) {
            EXPECT_NE(std::strstr(error.what(), "deeper than 16"), nullptr) << error.what();
        }
        // The "x" read before the failure must not remain: a failed load leaves nothing half
        // built.
        EXPECT_EQ(rendered(page), "") << name;
        EXPECT_THROW(page.block("b"), const char*) << name;
    }
}

TEST(TemplateLoading, SixteenNestedIncludesLoadAndASeventeenthIsRefused) {
    // "0" includes "1" ... includes the last, which holds the text.
    auto chain = [](int includes) {
        // For n includes this adds n + 1 templates: "0" to n - 1 each include the next, and the
        // last holds the text. chain(2) gives "0" with "1", "1" with "2", and "2" with "deep".
        LoaderMemory loader;
        for (int i = 0; i < includes; ++i) {
            loader.add(std::to_string(i), "{% include " + std::to_string(i + 1) + " %}");
        }
        loader.add(std::to_string(includes), "deep");
        return loader;
    };
    // Exactly at the limit the innermost text is still reached.
    LoaderMemory sixteen = chain(Template::kMaxIncludeDepth);
    Template page(sixteen);
    page.load("0");
    EXPECT_EQ(rendered(page), "deep");
    // One include more than the limit makes the load throw, even though this chain has no cycle.
    LoaderMemory seventeen = chain(Template::kMaxIncludeDepth + 1);
    Template deeper(seventeen);
    EXPECT_THROW(deeper.load("0"), std::runtime_error);
}

}  // namespace
