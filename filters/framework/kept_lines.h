// Lines (or parts of lines) a reader keeps to look at again after reading on: views into the
// mapped file, or copies in one block when the reader's lines do not stay valid.
#pragma once

#include "line_reader.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace qv::reader {

class KeptLines {
public:
    explicit KeptLines(const LineReader& in) : mapped_(in.Mapped()) {}

    void Add(std::string_view line)
    {
        if (mapped_) {
            lines_.push_back(line);
        } else {
            spans_.emplace_back(copies_.size(), line.size());
            copies_.append(line);
        }
    }

    // Every line added, in order; valid while this object and the reader live and until
    // the next Add.
    const std::vector<std::string_view>& Lines()
    {
        if (!mapped_) {
            lines_.clear();
            for (const auto& [at, size] : spans_)
                lines_.emplace_back(copies_.data() + at, size);
        }
        return lines_;
    }

private:
    bool mapped_;
    std::vector<std::string_view> lines_;
    std::string copies_;
    std::vector<std::pair<std::size_t, std::size_t>> spans_;
};

}  // namespace qv::reader
