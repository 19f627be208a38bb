/*
 * Gives a test its own asset directory on disk and makes FileAccess search it. Construction
 * creates the directory and sets the search path, and destruction resets FileAccess and deletes
 * the tree. FileAccess is shared, so two of these alive at once would disturb each other.
 */
#pragma once
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/FileAccess.h"

// A temporary asset root that FileAccess searches while the object lives.
class TempAssetFolder {
public:
    TempAssetFolder() {
        // mkdtemp replaces the X characters in place, so this must be a writable array.
        char pattern[] = "/tmp/q2-nodes-XXXXXX";
        if (mkdtemp(pattern) != nullptr) root_ = pattern;
        FileAccess::getInstance()->reset();
        FileAccess::getInstance()->setSearchPaths({root_ + "/"});
    }
    ~TempAssetFolder() {
        FileAccess::getInstance()->reset();
        std::error_code ec;
        // The error_code overload keeps a failed removal from throwing out of the destructor.
        std::filesystem::remove_all(root_, ec);
    }
    // A copy would delete the same directory a second time.
    TempAssetFolder(const TempAssetFolder&) = delete;
    TempAssetFolder& operator=(const TempAssetFolder&) = delete;

    void write(const std::string& relative, const std::string& bytes) const {
        std::filesystem::path path = std::filesystem::path(root_) / relative;
        std::filesystem::create_directories(path.parent_path());
        // The temporary stream closes at the end of the statement, so the file is complete before
        // anyone reads it.
        std::ofstream(path, std::ios::binary) << bytes;
    }

    // The first bytes of a PNG file of the given size (signature and IHDR).
    static std::string pngHeader(unsigned width, unsigned height) {
        std::string b = "\x89PNG\r\n\x1a\n";
        // The explicit length keeps the zero bytes, where a plain C string would end.
        b += std::string("\0\0\0\x0d", 4);
        b += "IHDR";
        for (unsigned v : {width, height}) {
            // Highest byte first: 300 becomes 00 00 01 2c.
            for (int shift = 24; shift >= 0; shift -= 8) b += static_cast<char>((v >> shift) & 0xff);
        }
        b += std::string("\x08\x06\0\0\0", 5);
        return b;
    }
    void writePng(const std::string& relative, unsigned width, unsigned height) const {
        write(relative, pngHeader(width, height));
    }

    const std::string& root() const { return root_; }

private:
    std::string root_;
};
