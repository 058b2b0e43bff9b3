#include "markup/ParseColorValue.h"

#include <cstdint>

namespace {

struct NamedColor {
    const char* name;
    const char* value;
};

const NamedColor kBelowNames[] = {
    {"AliceBlue", "#F0F8FF"},
    {"AntiqueWhite", "#FAEBD7"},
    {"Aqua", "#00FFFF"},
    {"Aquamarine", "#7FFFD4"},
    {"Azure", "#F0FFFF"},
    {"Beige", "#F5F5DC"},
    {"Black", "#000000"},
    {"BlanchedAlmond", "#FFEBCD"},
    {"Blue", "#0000FF"},
    {"BlueViolet", "#8A2BE2"},
    {"Brown", "#A52A2A"},
    {"Bisque", "#FFE4C4"},
    {"BurlyWood", "#DEB887"},
    {"CadetBlue", "#5F9EA0"},
    {"Chartreuse", "#7FFF00"},
    {"Chocolate", "#D2691E"},
    {"Coral", "#FF7F50"},
    {"CornflowerBlue", "#6495ED"},
    {"CornSilk", "#FFF8DC"},
    {"Crimson", "#DC143C"},
    {"Cyan", "#00FFFF"},
};

const NamedColor kDarkNames[] = {
    {"DarkBlue", "#00008B"},
    {"DarkCyan", "#008B8B"},
    {"DarkGoldenrod", "#B8860B"},
    {"DarkGray", "#A9A9A9"},
    {"DarkGreen", "#006400"},
    {"DarkKhaki", "#BDB76B"},
    {"DarkMagenta", "#8B008B"},
    {"DarkOliveGreen", "#556B2F"},
    {"DarkOrange", "#FF8C00"},
    {"DarkOrchid", "#9932CC"},
    {"DarkRed", "#8B0000"},
    {"DarkSalmon", "#E9967A"},
    {"DarkSeaGreen", "#8FBC8F"},
    {"DarkSlateBlue", "#483D8B"},
    {"DarkSlateGray", "#2F4F4F"},
    {"DarkTurquoise", "#00CED1"},
    {"DarkViolet", "#9400D3"},
};

const NamedColor kDeepNames[] = {
    {"DeepPink", "#FF1493"},
    {"DeepSkyBlue", "#00BFFF"},
    {"DimGray", "#696969"},
    {"DodgerBlue", "#1E90FF"},
    {"FireBrick", "#B22222"},
    {"FloralWhite", "#FFFAF0"},
    {"ForestGreen", "#228B22"},
    {"Fuchsia", "#FF00FF"},
    {"Gainsboro", "#DCDCDC"},
    {"GhostWhite", "#F8F8FF"},
    {"Gold", "#FFD700"},
    {"Goldenrod", "#DAA520"},
    {"Gray", "#808080"},
    {"Green", "#008000"},
    {"GreenYellow", "#ADFF2F"},
    {"Honeydew", "#F0FFF0"},
    {"HotPink", "#FF69B4"},
    {"IndianRed", "#CD5C5C"},
    {"Indigo", "#4B0082"},
    {"Ivory", "#FFFFF0"},
    {"Khaki", "#F0E68C"},
    {"Lavender", "#E6E6FA"},
    {"LavenderBlush", "#FFF0F5"},
    {"LawnGreen", "#7CFC00"},
    {"LemonChiffon", "#FFFACD"},
};

const NamedColor kLightNames[] = {
    {"LightBlue", "#ADD8E6"},
    {"LightCoral", "#F08080"},
    {"LightCyan", "#E0FFFF"},
    {"LightGoldenrodYellow", "#FAFAD2"},
    {"LightGray", "#D3D3D3"},
    {"LightGreen", "#90EE90"},
    {"LightPink", "#FFB6C1"},
    {"LightSalmon", "#FFA07A"},
    {"LightSkyBlue", "#87CEFA"},
    {"LightSeaGreen", "#20B2AA"},
    {"LightSlateGray", "#778899"},
    {"LightSteelBlue", "#B0C4DE"},
    {"LightYellow", "#FFFFE0"},
    {"Lime", "#00FF00"},
    {"LimeGreen", "#32CD32"},
    {"Linen", "#FAF0E6"},
    {"Magenta", "#FF00FF"},
    {"Maroon", "#800000"},
};

const NamedColor kMediumNames[] = {
    {"MediumAquamarine", "#66CDAA"},
    {"MediumBlue", "#0000CD"},
    {"MediumOrchid", "#BA55D3"},
    {"MediumPurple", "#9370DB"},
    {"MediumSeaGreen", "#3CB371"},
    {"MediumSlateBlue", "#7B68EE"},
    {"MediumSpringGreen", "#00FA9A"},
    {"MediumTurquoise", "#48D1CC"},
    {"MediumVioletRed", "#C71585"},
    {"MidnightBlue", "#191970"},
    {"MintCream", "#F5FFFA"},
    {"MistyRose", "#FFE4E1"},
    {"Moccasin", "#FFE4B5"},
    {"NavajoWhite", "#FFDEAD"},
    {"Navy", "#000080"},
    {"OldLace", "#FDF5E6"},
    {"Olive", "#808000"},
    {"OliveDrab", "#6B8E23"},
    {"Orange", "#FFA500"},
    {"OrangeRed", "#FF4500"},
    {"Orchid", "#DA70D6"},
};

const NamedColor kPaleNames[] = {
    {"PaleGoldenrod", "#EEE8AA"},
    {"PaleGreen", "#98FB98"},
    {"PaleTurquoise", "#AFEEEE"},
    {"PaleVioletRed", "#DB7093"},
    {"PapayaWhip", "#FFEFD5"},
    {"PeachPuff", "#FFDAB9"},
    {"Peru", "#CD853F"},
    {"Pink", "#FFC0CB"},
    {"Plum", "#DDA0DD"},
    {"PowderBlue", "#B0E0E6"},
    {"Purple", "#800080"},
    {"Red", "#FF0000"},
    {"RosyBrown", "#BC8F8F"},
    {"RoyalBlue", "#4169E1"},
    {"SaddleBrown", "#8B4513"},
    {"Salmon", "#FA8072"},
    {"SandyBrown", "#F4A460"},
};

const NamedColor kSeaNames[] = {
    {"SeaGreen", "#2E8B57"},
    {"SeaShell", "#FFF5EE"},
    {"Sienna", "#A0522D"},
    {"Silver", "#C0C0C0"},
    {"SpringGreen", "#00FF7F"},
    {"SkyBlue", "#87CEEB"},
    {"SlateBlue", "#6A5ACD"},
    {"SlateGray", "#708090"},
    {"Snow", "#FFFAFA"},
    {"SteelBlue", "#4682B4"},
    {"Tan", "#D2B48C"},
    {"Teal", "#008080"},
    {"Tomato", "#FF6347"},
    {"Turquoise", "#40E0D0"},
    {"Thistle", "#D8BFD8"},
    {"Violet", "#EE82EE"},
    {"Wheat", "#F5DEB3"},
    {"White", "#FFFFFF"},
    {"WhiteSmoke", "#F5F5F5"},
    {"Yellow", "#FFFF00"},
    {"YellowGreen", "#9ACD32"},
};
struct SubList {
    const NamedColor* names;
    int count;
};

template <int N>
constexpr SubList MakeSubList(const NamedColor (&names)[N])
{
    return SubList{names, N};
}

// The names from one bound up to the next; three bound comparisons pick the sub-list.
SubList ChooseSubList(const CString& value)
{
    if (value.CompareNoCase("Light") >= 0) {
        if (value.CompareNoCase("Pale") >= 0)
            return value.CompareNoCase("Sea") >= 0 ? MakeSubList(kSeaNames) : MakeSubList(kPaleNames);
        return value.CompareNoCase("Medium") >= 0 ? MakeSubList(kMediumNames) : MakeSubList(kLightNames);
    }
    if (value.CompareNoCase("Deep") >= 0)
        return MakeSubList(kDeepNames);
    return value.CompareNoCase("Dark") >= 0 ? MakeSubList(kDarkNames) : MakeSubList(kBelowNames);
}

const char* LookUpColorName(const CString& value)
{
    const SubList list = ChooseSubList(value);
    for (int i = 0; i < list.count; ++i) {
        if (value.CompareNoCase(list.names[i].name) == 0)
            return list.names[i].value;
    }
    return nullptr;
}

}  // namespace

void ParseColorValue(CString value, COLORREF& color)
{
    if (const char* named = LookUpColorName(value))
        value = named;
    if (value.IsEmpty() || value[0] != '#')
        return;
    CString digits = value.Mid(1);
    // Fewer than six digits are padded with zeros in front: "#FFF" is 000FFF, not a short form.
    if (digits.GetLength() < 6)
        digits = CString('0', 6 - digits.GetLength()) + digits;
    const COLORREF red = static_cast<COLORREF>(ParseHexNumber(digits.Mid(0, 2))) & 0xFF;
    const COLORREF green = static_cast<COLORREF>(ParseHexNumber(digits.Mid(2, 2))) & 0xFF;
    const COLORREF blue = static_cast<COLORREF>(ParseHexNumber(digits.Mid(4, 2))) & 0xFF;
    color = red + 256 * green + 65536 * blue;
}

int ParseHexNumber(const CString& text)
{
    CString digits(text);
    digits.TrimLeft();
    digits.TrimRight();
    // Unsigned, so that sum and weight wrap at 32 bits as they do in the original arithmetic.
    std::uint32_t sum = 0;
    std::uint32_t weight = 1;
    for (int i = digits.GetLength() - 1; i >= 0; --i) {
        const char ch = digits[i];
        std::uint32_t digit = 0;
        if (ch >= '0' && ch <= '9')
            digit = static_cast<std::uint32_t>(ch - '0');
        else if (ch >= 'A' && ch <= 'F')
            digit = static_cast<std::uint32_t>(ch - 'A' + 10);
        else if (ch >= 'a' && ch <= 'f')
            digit = static_cast<std::uint32_t>(ch - 'a' + 10);
        sum += weight * digit;
        weight *= 16;
    }
    return static_cast<int>(sum);
}
