// An exception that leaves a message handler must not unwind through the toolkit's main loop:
// the windows would be torn down half-way later on. It ends the program where it was thrown.

#include <gtest/gtest.h>

#include <stdexcept>

#include "tests/app/FlowDialog.h"

namespace {

TEST(HandlerExceptionDeathTest, EndsTheProgramInsteadOfUnwindingThroughTheMainLoop)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(
        {
            FlowLog log;
            FlowDialog dialog(log, "text");
            dialog.script.WaitUntil("the view is on the screen", [&] { return dialog.ViewReady(); });
            // The step runs inside the dialog's timer handler.
            dialog.script.Then("throw", [] { throw std::runtime_error("thrown by a handler"); });
            dialog.DoModal();
        },
        "terminate called after throwing.*\n.*thrown by a handler");
}

}  // namespace
