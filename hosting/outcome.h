// How a hosting command ended: open, add, save, align and the additional functions all answer
// with this one type.
#pragma once

namespace qv {

// Done: the command did its work (a document read, rows added, a file written, rows aligned,
// a module run that changed the document or opened its window). Cancelled: nothing was done
// and nothing needs saying (a dialog cancelled, nothing chosen, nothing to do). Failed: the
// command could not be carried out; the user has been told why.
enum Outcome : int {
    OutcomeFailed = -1,
    OutcomeCancelled = 0,
    OutcomeDone = 1,
};

// The outcome a result of the plug-ins' convention stands for: above 0 done, 0 nothing done,
// below 0 failed (the import, the aligner's and a dialog module's results).
constexpr Outcome OutcomeOfResult(int result)
{
    return result > 0 ? OutcomeDone : result == 0 ? OutcomeCancelled : OutcomeFailed;
}

}  // namespace qv
