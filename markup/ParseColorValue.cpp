#include "markup/ParseColorValue.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "markup/Trimmed.h"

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

char Fold(char ch)
{
    return ch >= 'A' && ch <= 'Z' ? static_cast<char>(ch - 'A' + 'a') : ch;
}

// The sign orders the value and the name as their bytes do with ASCII letters folded; a value
// holds no NUL, so its end compares as a NUL would.
int CompareNoCase(std::string_view value, const char* name)
{
    for (std::size_t i = 0;; ++i) {
        const auto a = static_cast<unsigned char>(i < value.size() ? Fold(value[i]) : '\0');
        const auto b = static_cast<unsigned char>(Fold(name[i]));
        if (a != b || a == 0)
            return a - b;
    }
}

// The names from one bound up to the next; three bound comparisons pick the sub-list.
SubList ChooseSubList(std::string_view value)
{
    if (CompareNoCase(value, "Light") >= 0) {
        if (CompareNoCase(value, "Pale") >= 0)
            return CompareNoCase(value, "Sea") >= 0 ? MakeSubList(kSeaNames) : MakeSubList(kPaleNames);
        return CompareNoCase(value, "Medium") >= 0 ? MakeSubList(kMediumNames) : MakeSubList(kLightNames);
    }
    if (CompareNoCase(value, "Deep") >= 0)
        return MakeSubList(kDeepNames);
    return CompareNoCase(value, "Dark") >= 0 ? MakeSubList(kDarkNames) : MakeSubList(kBelowNames);
}

const char* LookUpColorName(std::string_view value)
{
    const SubList list = ChooseSubList(value);
    for (int i = 0; i < list.count; ++i) {
        if (CompareNoCase(value, list.names[i].name) == 0)
            return list.names[i].value;
    }
    return nullptr;
}

int HexDigit(char ch)
{
    if (ch >= '0' && ch <= '9')
        return ch - '0';
    if (ch >= 'A' && ch <= 'F')
        return ch - 'A' + 10;
    if (ch >= 'a' && ch <= 'f')
        return ch - 'a' + 10;
    return 0;
}

}  // namespace

void ParseColorValue(std::string_view value, COLORREF& color)
{
    if (const char* named = LookUpColorName(value))
        value = named;
    if (value.empty() || value.front() != '#')
        return;
    std::string_view digits = value.substr(1);
    // Fewer than six digits are padded with zeros in front: "#FFF" is 000FFF, not a short form.
    char padded[6];
    if (digits.size() < 6) {
        const std::size_t zeros = 6 - digits.size();
        std::fill(padded, padded + zeros, '0');
        std::copy(digits.begin(), digits.end(), padded + zeros);
        digits = std::string_view(padded, 6);
    }
    const COLORREF red = static_cast<COLORREF>(ParseHexNumber(digits.substr(0, 2))) & 0xFF;
    const COLORREF green = static_cast<COLORREF>(ParseHexNumber(digits.substr(2, 2))) & 0xFF;
    const COLORREF blue = static_cast<COLORREF>(ParseHexNumber(digits.substr(4, 2))) & 0xFF;
    color = red + 256 * green + 65536 * blue;
}

int ParseHexNumber(std::string_view text)
{
    text = Trimmed(text);
    // Unsigned, so that sum and weight wrap at 32 bits as they do in the original arithmetic.
    std::uint32_t sum = 0;
    std::uint32_t weight = 1;
    for (std::size_t i = text.size(); i-- > 0;) {
        sum += weight * static_cast<std::uint32_t>(HexDigit(text[i]));
        weight *= 16;
    }
    return static_cast<int>(sum);
}
