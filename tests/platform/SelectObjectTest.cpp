// What CDC::SelectObject gives back: the font handles know nothing of their CFonts, so a device
// context remembers the CFont selected through it, and forgets it when it lets its font go.

#include <gtest/gtest.h>

#include "platform/gdi/CDC.h"
#include "platform/gdi/CFont.h"
#include "platform/gdi/DeviceBackend.h"
#include "platform/gdi/Gdi.h"
#include "tests/support/RecordingBackend.h"

namespace {

HFONT MakeFont(const char* face)
{
    return CreateFontA(-10, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, face);
}

HGDIOBJ LastSelected(const RecordingBackend& backend)
{
    return backend.Calls(DeviceCall::Select).back().font;
}

}  // namespace

TEST(SelectObject, GivesBackTheCFontSelectedBeforeThroughTheSameDeviceContext)
{
    RecordingBackend backend;
    // Made before the device context, so that they are no longer selected when they go.
    CFont a;
    CFont b;
    a.Attach(MakeFont("A"));
    b.Attach(MakeFont("B"));
    CDC dc;
    dc.Attach(CreateDeviceContext(backend));

    CFont* stock = dc.SelectObject(&a);
    ASSERT_NE(stock, nullptr);
    EXPECT_NE(stock, &a);
    // One stand-in for the device's own font, however often it is asked for.
    EXPECT_EQ(CFont::FromHandle(static_cast<HFONT>(stock->m_hObject)), stock);
    EXPECT_EQ(dc.SelectObject(&b), &a);
    EXPECT_EQ(dc.SelectObject(&a), &b);
    EXPECT_EQ(dc.SelectObject(stock), &a);
    EXPECT_EQ(LastSelected(backend), stock->m_hObject);
    EXPECT_EQ(dc.SelectObject(&b), stock);
    dc.SelectObject(stock);
}

TEST(SelectObject, ACFontThatWentWhileSelectedComesBackAsAStandInForItsFont)
{
    RecordingBackend backend;
    CFont b;
    b.Attach(MakeFont("B"));
    CDC first;
    CDC second;
    first.Attach(CreateDeviceContext(backend));
    second.Attach(CreateDeviceContext(backend));

    // Selected through both, then deleted: the font stays, for it is selected.
    auto* a = new CFont;
    a->Attach(MakeFont("A"));
    const HGDIOBJ font = a->m_hObject;
    CFont* firstStock = first.SelectObject(a);
    CFont* secondStock = second.SelectObject(a);
    delete a;

    for (CDC* dc : {&first, &second}) {
        CFont* displaced = dc->SelectObject(&b);
        ASSERT_NE(displaced, nullptr);
        EXPECT_EQ(displaced->m_hObject, font);
        // Selecting the stand-in puts that font back.
        EXPECT_EQ(dc->SelectObject(displaced), &b);
        EXPECT_EQ(LastSelected(backend), font);
    }
    first.SelectObject(firstStock);
    second.SelectObject(secondStock);
}
