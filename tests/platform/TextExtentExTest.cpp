// One measure of a text gives what measuring each of its prefixes alone gives, on the image
// device's real fonts and on the recording device.

#include <climits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/device/FontEngine.h"
#include "platform/device/ImageDevice.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/GdiObjects.h"
#include "tests/support/RecordingBackend.h"

namespace {

// Every prefix extent and the fit for maxExtents around each of them, against single measures.
void ExpectPrefixesMeasureAlone(HDC dc, const std::string& text)
{
    const int length = static_cast<int>(text.size());
    std::vector<int> dx(text.size(), -1);
    SIZE whole{0, 0};
    int fit = -1;
    ASSERT_TRUE(GetTextExtentExPointA(dc, text.data(), length, INT_MAX, &fit, dx.data(), &whole));
    SIZE alone{0, 0};
    GetTextExtentPoint32A(dc, text.data(), length, &alone);
    EXPECT_EQ(whole.cx, alone.cx);
    EXPECT_EQ(whole.cy, alone.cy);
    EXPECT_EQ(fit, length);
    for (int i = 0; i < length; ++i) {
        GetTextExtentPoint32A(dc, text.data(), i + 1, &alone);
        ASSERT_EQ(dx[static_cast<size_t>(i)], alone.cx) << "prefix of " << i + 1 << " in '" << text << "'";
        // Fits around the first prefixes, the last ones and a sample between.
        if (i >= 64 && i % 101 != 0 && i < length - 8)
            continue;
        for (const int maxExtent : {alone.cx - 1, alone.cx}) {
            int expected = 0;
            while (expected < length && dx[static_cast<size_t>(expected)] <= maxExtent)
                ++expected;
            GetTextExtentExPointA(dc, text.data(), length, maxExtent, &fit, nullptr, &whole);
            EXPECT_EQ(fit, expected) << "within " << maxExtent << " in '" << text << "'";
        }
    }
    GetTextExtentExPointA(dc, text.data(), length, -1, &fit, nullptr, &whole);
    EXPECT_EQ(fit, 0);
}

const char* const kTexts[] = {"Wide and narrow: iiii WWWW", "fi fl \xe9\x80\x01\x7f\t", "x"};

}  // namespace

TEST(TextExtentEx, PrefixesMeasureAsAloneWithRealFonts)
{
    FontEngine fonts;
    ImageDevice image(fonts, 8, 8);
    CDC dc;
    dc.Attach(image.CreateDC());
    for (const char* face : {"Arial", "Times New Roman", "Nowhere"}) {
        for (const int weight : {FW_NORMAL, FW_BOLD}) {
            CFont font;
            font.Attach(CreateFontA(-17, 0, 0, 0, weight, 0, 0, 0, 0, 0, 0, 0, 0, face));
            CFont* previous = dc.SelectObject(&font);
            for (const char* text : kTexts)
                ExpectPrefixesMeasureAlone(dc.m_hAttribDC, text);
            dc.SelectObject(previous);
        }
    }
}

TEST(TextExtentEx, PrefixesMeasureAsAloneOnTheRecordingDeviceUpToSaturation)
{
    RecordingBackend backend;
    // Made before the device context, so that it is no longer selected when it goes.
    CFont huge;
    huge.Attach(CreateFontA(-(1 << 20), 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, "Huge"));
    CDC dc;
    dc.Attach(CreateDeviceContext(backend));
    dc.SelectObject(&huge);
    std::vector<int> advances(256, 1);
    advances['o'] = 0;
    advances['w'] = 3;
    for (const auto& byteAdvances : {std::vector<int>(), advances}) {
        backend.byteAdvances = byteAdvances;
        // 2^19 pixels a byte: the extent saturates after 4096 bytes.
        ExpectPrefixesMeasureAlone(dc.m_hAttribDC, std::string(4000, 'w') + std::string(200, 'o') + "ab");
    }
}
