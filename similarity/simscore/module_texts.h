// Fixed texts of the similarity module: captions and messages shown to the user.
#pragma once

namespace qv::sim {

inline constexpr const char* kResultCaption = "Sequence Similarity by PAM250";
inline constexpr const char* kSortCaption = "Sort by similarity";
inline constexpr const char* kPrintCaption = "Similarity Module";
inline constexpr const char* kNowPrinting = "Now Printing ...";
inline constexpr const char* kOutOfMemoryCaption = "Fatal Error in Scoring PAM250";
inline constexpr const char* kOutOfMemoryText = "Out of memory";
inline constexpr const char* kTruncatedCaption = "Scoring PAM250";
inline constexpr const char* kTruncatedText = "Too Many data, view truncated";

// Tells the user that scoring ran out of memory (error icon).
void ShowOutOfMemory(void* owner);
// Tells the user that a table text was cut at its length limit.
void ShowTruncated(void* owner);

}  // namespace qv::sim
