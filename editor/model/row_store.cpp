// Chunked copy-on-write row storage.
#include "row_store.h"

#include <utility>

namespace qv {

// Gives write access to a row after making its chunk private: a chunk that another store still
// holds is cloned first, so a snapshot keeps its old rows. PushBack and Swap follow the same rule.
SeqEntry& RowStore::Mut(int i)
{
    auto& c = chunks_[i / kChunk];
    if (c.use_count() > 1)
        c = std::make_shared<Chunk>(*c);
    return (*c)[i % kChunk];
}

void RowStore::PushBack(SeqEntry e)
{
    if (count_ % kChunk == 0) {
        chunks_.push_back(std::make_shared<Chunk>());
        chunks_.back()->reserve(kChunk);
    } else if (chunks_.back().use_count() > 1) {
        auto copy = std::make_shared<Chunk>();
        copy->reserve(kChunk);
        *copy = *chunks_.back();
        chunks_.back() = std::move(copy);
    }
    chunks_.back()->push_back(std::move(e));
    ++count_;
}

void RowStore::Clear()
{
    chunks_.clear();
    count_ = 0;
}

void RowStore::Swap(int a, int b)
{
    if (a == b)
        return;
    // Mut unshares the chunk before the move, which would otherwise empty the row in a snapshot
    // too.
    SeqEntry tmp = std::move(Mut(a));
    Mut(a) = std::move(Mut(b));
    Mut(b) = std::move(tmp);
}

}  // namespace qv
