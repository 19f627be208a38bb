#pragma once
#include <string>

// The scratch install a fuzz target runs in, made on first use and removed at
// exit: a fresh folder (in $Q2_FUZZ_SCRATCH when set, else /dev/shm) with data/ (writable path, settings, the Java side's
// stores) and assets/ (the only search path), the calling thread as the
// engine thread, engine assertions that abort, and the desktop Java side with
// its log kept off standard output.
class FuzzEnvironment {
public:
    static FuzzEnvironment& get();

    const std::string& dataFolder() const { return data_; }
    const std::string& assetsFolder() const { return assets_; }

    // Writes a file under assets/ and forgets cached lookups.
    void writeAsset(const std::string& relative, const std::string& bytes) const;
    // Adds the build's shipped assets (the learner database among them) after assets/.
    void useShippedAssets() const;
    // What one input leaves behind that would pile up over a run: the release
    // pool, the logged lines and the recorded Java calls.
    void endOfInput() const;

    ~FuzzEnvironment();

private:
    FuzzEnvironment();
    std::string root_;
    std::string data_;
    std::string assets_;
};
