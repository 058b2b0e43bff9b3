// A wheel notch in a view on the screen: three line steps of the scroll view (a hundredth of
// the document each) in the demonstration, three lines of the base text in a file's view.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "demo/MainView.h"
#include "model/CTextRun.h"
#include "platform/window/WindowHandle.h"
#include "tests/app/FlowDialog.h"

namespace {

// Long enough that a hundredth of it is many lines.
std::string ManyLines()
{
    std::string markup;
    for (int i = 0; i < 3000; ++i)
        markup += "line<br>";
    return markup;
}

int ScrollY(const WatchedView& view)
{
    return static_cast<int>(view.GetScrollPosition().y);
}

// Whether the vertical scroll bar has taken the document's height, which it does when idle after
// the layout: a notch before moves nothing.
bool BarTakesTheDocument(const WatchedView& view)
{
    GList* children = gtk_container_get_children(GTK_CONTAINER(view.m_hWnd->widget));
    bool taken = false;
    for (GList* child = children; child; child = child->next) {
        GtkWidget* widget = GTK_WIDGET(child->data);
        if (GTK_IS_SCROLLBAR(widget) &&
            gtk_orientable_get_orientation(GTK_ORIENTABLE(widget)) == GTK_ORIENTATION_VERTICAL) {
            taken = static_cast<int>(gtk_adjustment_get_upper(gtk_range_get_adjustment(GTK_RANGE(widget)))) ==
                    view.docHeight;
        }
    }
    g_list_free(children);
    return taken;
}

// Steps: a notch down, as the pointer's wheel gives it to the view, until the view has moved.
// Made here rather than on the X server, whose first smooth scroll event of a device may carry
// no distance.
void Notch(FlowDialog& dialog)
{
    auto before = std::make_shared<int>(0);
    dialog.script.WaitUntil("the scroll bar has the document",
                            [&dialog] { return BarTakesTheDocument(*dialog.view); });
    dialog.script.Then(
        "a wheel notch",
        [&dialog, before] {
            *before = ScrollY(*dialog.view);
            GtkWidget* area = dialog.view->m_hWnd->client;
            GdkEvent* event = gdk_event_new(GDK_SCROLL);
            event->scroll.window = GDK_WINDOW(g_object_ref(gtk_widget_get_window(area)));
            event->scroll.direction = GDK_SCROLL_DOWN;
            event->scroll.time = GDK_CURRENT_TIME;
            GdkSeat* seat = gdk_display_get_default_seat(gtk_widget_get_display(area));
            gdk_event_set_device(event, gdk_seat_get_pointer(seat));
            gtk_widget_event(area, event);
            gdk_event_free(event);
        },
        [&dialog, before] { return ScrollY(*dialog.view) != *before; });
}

// The scroll view's line step: a tenth of its page step, itself a tenth of the document.
double LineStepOf(int documentHeight)
{
    return std::max(1.0, std::max(1, documentHeight / 10) / 10.0);
}

TEST(WheelStep, TheDemonstrationKeepsAHundredthOfTheDocumentAndAFileTakesThreeLines)
{
    FlowLog log;
    FlowDialog dialog(log, kDemoMarkup);
    WindowScript& script = dialog.script;
    script.WaitUntil("the view is on the screen", [&] { return dialog.ViewReady(); });
    Notch(dialog);
    script.Then("three of the view's line steps",
                [&] { EXPECT_EQ(ScrollY(*dialog.view), static_cast<int>(3 * LineStepOf(dialog.view->docHeight))); });

    script.Then("a long file instead", [&] {
        dialog.view->baseUri = "file:///tmp/nowhere/long.markup";
        dialog.view->markup = ManyLines().c_str();
        dialog.view->laidOut = 0;
        dialog.view->ScrollAfterLayout(POINT{0, 0});
        ::InvalidateRect(dialog.view->m_hWnd, nullptr, TRUE);
    });
    script.WaitUntil("laid out at the top", [&] {
        return dialog.view->laidOut && dialog.view->docHeight > 30000 && ScrollY(*dialog.view) == 0;
    });
    Notch(dialog);
    script.Then("three lines of text", [&] {
        const auto* first = static_cast<const CTextRun*>(dialog.view->layout.runs.GetAt(0));
        const auto* second = static_cast<const CTextRun*>(dialog.view->layout.runs.GetAt(1));
        const int line = static_cast<int>(second->rect.top - first->rect.top);
        EXPECT_GT(LineStepOf(dialog.view->docHeight), 10 * line) << "the document is too short to tell";
        EXPECT_EQ(ScrollY(*dialog.view), 3 * line);
    });
    dialog.DoModal();
    EXPECT_TRUE(script.Finished());
}

}  // namespace
