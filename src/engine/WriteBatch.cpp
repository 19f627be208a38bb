#include "engine/WriteBatch.h"

#include <algorithm>
#include <vector>

namespace {

struct Batch {
    int depth = 0;
    std::vector<WriteBatch::Member*> members;  // its capacity is kept: a frame without writes allocates nothing
};

Batch& current() {
    thread_local Batch batch;
    return batch;
}

void endMembers(Batch& batch) {
    // A member's end may write again (and join again): each round ends what joined before it.
    while (!batch.members.empty()) {
        std::vector<WriteBatch::Member*> ending;
        ending.swap(batch.members);
        std::stable_partition(ending.begin(), ending.end(),
                              [](const WriteBatch::Member* member) { return !member->endsLast(); });
        for (WriteBatch::Member* member : ending) member->endBatch();
    }
}

}  // namespace

WriteBatch::WriteBatch() { ++current().depth; }

WriteBatch::~WriteBatch() {
    Batch& batch = current();
    if (batch.depth == 1) endMembers(batch);
    --batch.depth;
}

bool WriteBatch::isOpen() { return current().depth > 0; }

void WriteBatch::join(Member* member) {
    Batch& batch = current();
    if (batch.depth == 0 || member == nullptr) return;
    if (std::find(batch.members.begin(), batch.members.end(), member) == batch.members.end()) {
        batch.members.push_back(member);
    }
}

void WriteBatch::flush() { endMembers(current()); }
