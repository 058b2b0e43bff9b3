#include "model/CTextStyle.h"

namespace {

// Every default style shares one face string: blank runs of empty lines come by the million.
const CString& DefaultFace()
{
    static const CString face("Times New Roman");
    return face;
}

}  // namespace

CTextStyle::CTextStyle()
    : face(DefaultFace()), pointSize(10.0), bold(0), italic(0), underline(0), charSet(0), color(0),
      htmlSize(3)
{
}

CTextStyle::CTextStyle(const CTextStyle& other)
    : CObject(), face(other.face), pointSize(other.pointSize), bold(other.bold), italic(other.italic),
      underline(other.underline), charSet(other.charSet), color(other.color), htmlSize(other.htmlSize)
{
}

CTextStyle& CTextStyle::operator=(const CTextStyle& other)
{
    if (this == &other)
        return *this;
    face = other.face;
    pointSize = other.pointSize;
    bold = other.bold;
    italic = other.italic;
    underline = other.underline;
    charSet = other.charSet;
    color = other.color;
    htmlSize = other.htmlSize;
    return *this;
}

CTextStyle::~CTextStyle() = default;
