#pragma once
#include <memory>
#include <string>

#include "app/SourceAppDetails.h"

namespace tessavon {
namespace configuration {

// Details of the sibling app that launched this one: read from the
// device-wide store under this app's code and kept in memory.
class SourceAppService {
public:
    static SourceAppService* getInstance();
    virtual ~SourceAppService() = default;

    // True when details with a code were waiting; they are kept and removed from the store.
    bool loadSourceAppData(const std::string& appCode);
    // Writes them under the given code and frees them; nothing for null or an empty code.
    void setSourceAppDetails(const std::string& appCode, SourceAppDetails* details);
    SourceAppDetails* getSourceAppDetails() const { return details_.get(); }
    bool isSourceAppDetailAvailable() const { return details_ && details_->isAvailable(); }
    void deleteSourceAppDetails(const std::string& appCode);

private:
    std::unique_ptr<SourceAppDetails> details_;
};

}  // namespace configuration
}  // namespace tessavon
