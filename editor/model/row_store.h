// RowStore: the ordered rows of a document in shared, copy-on-write chunks.
#pragma once

#include <memory>
#include <vector>

#include "seq_entry.h"

namespace qv {

// Copying a RowStore copies only the chunk pointers; a chunk is cloned the first time one of
// its rows is changed while another store still holds it. Snapshots are therefore cheap and
// unchanged chunks can be recognised by pointer.
class RowStore {
public:
    static constexpr int kChunk = 256;

    int size() const { return count_; }
    const SeqEntry& operator[](int i) const { return (*chunks_[i / kChunk])[i % kChunk]; }
    SeqEntry& Mut(int i);
    void PushBack(SeqEntry e);
    void Clear();
    void Swap(int a, int b);
    // True when chunk c of both stores is the same storage.
    bool SameChunk(const RowStore& o, int c) const
    {
        return c < ChunkCount() && c < o.ChunkCount() && chunks_[c] == o.chunks_[c];
    }
    int ChunkCount() const { return static_cast<int>(chunks_.size()); }

private:
    using Chunk = std::vector<SeqEntry>;
    std::vector<std::shared_ptr<Chunk>> chunks_;
    int count_ = 0;
};

}  // namespace qv
