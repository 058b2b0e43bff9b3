// The reader on any bytes: it must end, and what it yields must hold together; in UTF-8 it
// yields the very same pieces, since tags, attributes and entities are ASCII.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "markup/ApplyFontSize.h"
#include "markup/SplitMarkup.h"
#include "model/CTextRun.h"
#include "model/DeleteRuns.h"

namespace {

void Require(bool condition)
{
    if (!condition)
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > (1u << 20))
        return 0;
    const CString markup(reinterpret_cast<const char*>(data), static_cast<int>(size));
    CObArray pieces;
    SplitMarkup(markup, CTextStyle(), pieces, 0);
    std::size_t textBytes = 0;
    for (int i = 0; i < pieces.GetSize(); ++i) {
        const auto* piece = static_cast<const CTextRun*>(pieces[i]);
        const CString& text = piece->text;
        // Tags are at least as long as the line ends they make, and entities only shrink (an
        // unknown one vanishes, which may leave a piece empty).
        textBytes += static_cast<std::size_t>(text.GetLength());
        Require(text.Find('\0') < 0 && piece->linkTarget.Find('\0') < 0);
        // A link target comes from inside one tag, which ends at the first '>'.
        Require(piece->linkTarget.Find('>') < 0 && piece->style->face.Find('>') < 0);
        Require(piece->alignment >= 0 && piece->alignment <= 2);
        // Every size change rescales from the base point size, so the ratio never drifts.
        const double ratio = piece->style->pointSize / HtmlSizeScale(piece->style->htmlSize);
        Require(std::fabs(ratio - 10.0) <= 1e-9 * 10.0);
    }
    Require(textBytes <= size);

    DeleteRuns(&pieces);
    return 0;
}
