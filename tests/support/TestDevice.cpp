#include "tests/support/TestDevice.h"

#include <algorithm>
#include <cstdio>

TestDevice::TestDevice(int logPixelsY) : backend(logPixelsY)
{
    dc.Attach(CreateDeviceContext(backend));
    ownFont.Attach(CreateFontA(-7, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, "Own"));
    dc.SelectObject(&ownFont);
    // Only what the code under test does is of interest.
    Restart();
}

void TestDevice::Restart()
{
    backend.calls.clear();
    watch.created.clear();
    watch.createdSpecs.clear();
    watch.deletedCount = 0;
    watch.selectedDeletions = 0;
}

std::string TestDevice::Protocol() const
{
    const auto name = [this](HFONT font) {
        if (font == ownFont.m_hObject)
            return std::string("*");
        const auto at = std::find(watch.created.begin(), watch.created.end(), font);
        return at == watch.created.end() ? std::string("?") : std::to_string(at - watch.created.begin());
    };
    std::string out;
    for (const DeviceCall& call : backend.calls) {
        if (!out.empty())
            out += ' ';
        char colour[16];
        switch (call.kind) {
        case DeviceCall::FontCreated: out += "+" + name(call.font); break;
        case DeviceCall::Select: out += "S" + name(call.font); break;
        case DeviceCall::FontDeleted: out += "-" + name(call.font) + (call.selected ? "!" : ""); break;
        case DeviceCall::TextColor:
            std::snprintf(colour, sizeof colour, "C#%06x", static_cast<unsigned>(call.color));
            out += colour;
            break;
        case DeviceCall::BkMode: out += "M" + std::to_string(call.mode); break;
        case DeviceCall::Draw: out += "D'" + call.text + "'"; break;
        case DeviceCall::Fill: out += "F"; break;
        }
    }
    return out;
}
