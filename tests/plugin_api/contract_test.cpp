// The plug-in contracts read alike from C and C++: every struct layout and number a C plug-in
// compiles against is the one the host was built with.
#include <gtest/gtest.h>

#include <cstddef>
#include <map>
#include <string>

// The C++ headers of the folder, too, compile with nothing but plugin_api/ on the path.
#include "addfunc.h"
#include "button_ids.h"
#include "capacities.h"
#include "entry_barrier.h"
#include "entry_fault.h"
#include "export_filter.h"
#include "import_filter.h"
#include "large_block.h"
#include "pam250_table.h"

#include "contract_layout.h"

namespace {

// Checks the plug-in contract in two ways. The first test evaluates the sizes, offsets and
// constants again in C++ and looks up each fact of the C table by name, so a layout or number that
// the two languages see differently fails under its own name. That alone would miss a changed
// constant, since both sides take it from the same headers. The second test therefore holds
// selected constants against literal values written out here.
TEST(PluginApi, CAndCppSeeTheSameContract)
{
    // Keys must match the C table's strings character for character. A name entered twice would
    // collapse into one entry and make the sizes disagree.
    const std::map<std::string, std::size_t> cpp = {
        {"sizeof(AddFuncParams)", sizeof(AddFuncParams)},
        {"offsetof(AddFuncParams, hwndEdit)", offsetof(AddFuncParams, hwndEdit)},
        {"offsetof(AddFuncParams, blockFirstPos)", offsetof(AddFuncParams, blockFirstPos)},
        {"offsetof(AddFuncParams, blockLastSeq)", offsetof(AddFuncParams, blockLastSeq)},
        {"offsetof(AddFuncParams, hwndClient)", offsetof(AddFuncParams, hwndClient)},
        {"offsetof(AddFuncParams, hwndStatusBar)", offsetof(AddFuncParams, hwndStatusBar)},
        {"offsetof(AddFuncParams, seqTexts)", offsetof(AddFuncParams, seqTexts)},
        {"offsetof(AddFuncParams, seqMarks)", offsetof(AddFuncParams, seqMarks)},
        {"offsetof(AddFuncParams, cursorPos)", offsetof(AddFuncParams, cursorPos)},
        {"offsetof(AddFuncParams, reserved)", offsetof(AddFuncParams, reserved)},
        {"sizeof(QvSaveOptions)", sizeof(QvSaveOptions)},
        {"offsetof(QvSaveOptions, seedLayout)", offsetof(QvSaveOptions, seedLayout)},
        {"offsetof(QvSaveOptions, warning)", offsetof(QvSaveOptions, warning)},
        {"QV_WM_CREATE", QV_WM_CREATE},
        {"QV_WM_DESTROY", QV_WM_DESTROY},
        {"QV_WM_SIZE", QV_WM_SIZE},
        {"QV_WM_CLOSE", QV_WM_CLOSE},
        {"QV_WM_KEYDOWN", QV_WM_KEYDOWN},
        {"QV_WM_COMMAND", QV_WM_COMMAND},
        {"QV_WM_MDIACTIVATE", QV_WM_MDIACTIVATE},
        {"QV_IDOK", QV_IDOK},
        {"QV_IDCANCEL", QV_IDCANCEL},
        {"QV_IDYES", QV_IDYES},
        {"QV_IDNO", QV_IDNO},
        {"QV_MB_YESNOCANCEL", QV_MB_YESNOCANCEL},
        {"QV_MB_ICONEXCLAMATION", QV_MB_ICONEXCLAMATION},
        {"QV_MAX_SEQ_COUNT", QV_MAX_SEQ_COUNT},
        {"QV_MAX_SEQ_LENGTH", QV_MAX_SEQ_LENGTH},
        {"QV_ENTRY_FAULT_NO_MEMORY", QV_ENTRY_FAULT_NO_MEMORY},
        {"QV_GETSEQ_ALL", QV_GETSEQ_ALL},
        {"QV_ADDFUNC_WINDOW_MODULE", QV_ADDFUNC_WINDOW_MODULE},
    };
    std::size_t count = 0;
    const QvtContractFact* c = QvtContractFactsOfC(&count);
    // The loop below walks only the C table, so a fact present only in this map would go unnoticed
    // without this check. With 31 facts on each side, adding one here alone gives 31 against 32
    // and stops the test.
    ASSERT_EQ(count, cpp.size());
    for (std::size_t i = 0; i < count; ++i) {
        const auto it = cpp.find(c[i].name);
        // Must be fatal: the next line dereferences the iterator, which is not allowed for end().
        ASSERT_NE(it, cpp.end()) << c[i].name;
        // Not fatal, so one run reports every fact that differs.
        EXPECT_EQ(c[i].value, it->second) << c[i].name;
    }
}

// The numbers that old plug-ins and the strings of the program were built on.
TEST(PluginApi, NumbersOfTheOldPlatform)
{
    // The expected numbers are literals on purpose; taking them from the headers would make the
    // check pass whatever the headers say. If QV_IDYES became 5, C and C++ would still agree with
    // each other, and only this table would fail, with 5 against 6.
    const struct {
        const char* name;
        int value, expected;
    } cases[] = {
        {"QV_WM_CREATE", QV_WM_CREATE, 0x0001},
        {"QV_WM_DESTROY", QV_WM_DESTROY, 0x0002},
        {"QV_WM_SIZE", QV_WM_SIZE, 0x0005},
        {"QV_WM_CLOSE", QV_WM_CLOSE, 0x0010},
        {"QV_WM_KEYDOWN", QV_WM_KEYDOWN, 0x0100},
        {"QV_WM_COMMAND", QV_WM_COMMAND, 0x0111},
        {"QV_WM_MDIACTIVATE", QV_WM_MDIACTIVATE, 0x0222},
        {"QV_IDOK", QV_IDOK, 1},
        {"QV_IDCANCEL", QV_IDCANCEL, 2},
        {"QV_IDYES", QV_IDYES, 6},
        {"QV_IDNO", QV_IDNO, 7},
        {"QV_MAX_SEQ_COUNT", QV_MAX_SEQ_COUNT, 100000},
        {"QV_MAX_SEQ_LENGTH", QV_MAX_SEQ_LENGTH, 32767},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.value, c.expected) << c.name;
}

}  // namespace
