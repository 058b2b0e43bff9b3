#include "platform/gdi/CFont.h"

#include <mutex>
#include <unordered_map>

#include "platform/gdi/GdiObjects.h"

namespace {

// The CFonts made to stand for fonts that no CFont at hand stands for, shared by every thread. Made
// on first use and never destroyed, as the stand-ins are not: a font no CFont is attached to is
// never deleted either (the stock font, or one whose CFont went while it was selected).
struct StandIns {
    std::mutex lock;
    std::unordered_map<HFONT, CFont*> fonts;
};

StandIns& TheStandIns()
{
    static auto* standIns = new StandIns;
    return *standIns;
}

}  // namespace

CGdiObject::~CGdiObject()
{
    DeleteObject();
}

BOOL CGdiObject::Attach(HGDIOBJ object)
{
    if (!object || m_hObject)
        return FALSE;
    m_hObject = object;
    return TRUE;
}

HGDIOBJ CGdiObject::Detach()
{
    // The CDC that selected it no longer gives it back.
    if (selection_)
        *selection_ = nullptr;
    selection_ = nullptr;
    HGDIOBJ object = m_hObject;
    m_hObject = nullptr;
    return object;
}

BOOL CGdiObject::DeleteObject()
{
    if (!m_hObject)
        return FALSE;
    HGDIOBJ object = Detach();
    return ::DeleteObject(object);
}

CFont* CFont::FromHandle(HFONT font)
{
    if (!font)
        return nullptr;
    StandIns& standIns = TheStandIns();
    const std::lock_guard<std::mutex> hold(standIns.lock);
    CFont*& standIn = standIns.fonts[font];
    if (!standIn) {
        standIn = new CFont;
        standIn->m_hObject = font;
        standIn->standIn_ = true;
    }
    return standIn;
}
