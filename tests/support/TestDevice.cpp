#include "tests/support/TestDevice.h"

#include <cstdio>
#include <map>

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
    // A freed font's address may come back for a later font, so fonts are named as the log
    // creates them, not by looking their address up.
    std::map<HFONT, int> names;
    int nextName = 0;
    const auto name = [&](HFONT font) {
        if (font == ownFont.m_hObject)
            return std::string("*");
        const auto at = names.find(font);
        return at == names.end() ? std::string("?") : std::to_string(at->second);
    };
    std::string out;
    for (const DeviceCall& call : backend.calls) {
        if (!out.empty())
            out += ' ';
        char colour[16];
        switch (call.kind) {
        case DeviceCall::FontCreated:
            names[call.font] = nextName++;
            out += "+" + name(call.font);
            break;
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
