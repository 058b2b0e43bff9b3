#pragma once
// The program's resources as data: dialog templates, strings, icon groups and the version
// record. The program hands its table over at start-up; the window layer looks resources up in it.

#include "platform/base/Win32Types.h"

// Control window classes of a dialog template.
constexpr WORD kButtonClass = 0x0080;
constexpr WORD kStaticClass = 0x0082;

constexpr DWORD BS_PUSHBUTTON = 0x0000;
constexpr DWORD BS_DEFPUSHBUTTON = 0x0001;
constexpr DWORD BS_GROUPBOX = 0x0007;
constexpr DWORD SS_LEFT = 0x0000;
constexpr DWORD SS_ICON = 0x0003;
constexpr DWORD SS_NOPREFIX = 0x0080;
constexpr DWORD DS_SETFONT = 0x0040;
constexpr DWORD DS_MODALFRAME = 0x0080;

// Dialog results and the ids (and commands) of the standard buttons.
constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;

constexpr WORD LANG_ENGLISH_US = 0x0409;
constexpr WORD LANG_FRENCH_STANDARD = 0x040C;

struct DialogItemTemplate {
    WORD windowClass;
    int id;
    // Null when the control names a resource by number instead (the icon of a static icon).
    const char* text;
    WORD ordinal;
    // Dialog units.
    short x;
    short y;
    short cx;
    short cy;
    DWORD style;
};

struct DialogTemplate {
    UINT id;
    WORD language;
    bool extended;
    DWORD style;
    DWORD exStyle;
    // Dialog units.
    short x;
    short y;
    short cx;
    short cy;
    const char* caption;
    WORD pointSize;
    WORD weight;
    BYTE italic;
    BYTE charSet;
    const char* face;
    const DialogItemTemplate* items;
    int itemCount;
};

struct StringResource {
    UINT id;
    WORD language;
    const char* text;
};

// An image in XPM form: a header "width height colours 1", one line per colour, one per row.
struct IconImageResource {
    const char* const* xpm;
    int lineCount;
};

struct IconGroupResource {
    UINT id;
    WORD language;
    const IconImageResource* images;
    int imageCount;
};

struct VersionString {
    const char* key;
    const char* value;
};

struct VersionResource {
    WORD fileVersion[4];
    WORD productVersion[4];
    DWORD fileOS;
    DWORD fileType;
    WORD language;
    WORD codePage;
    const VersionString* strings;
    int stringCount;
};

constexpr DWORD VOS__WINDOWS32 = 0x00000004;
constexpr DWORD VFT_APP = 0x00000001;

struct ProgramResources {
    const DialogTemplate* const* dialogs;
    int dialogCount;
    const StringResource* strings;
    int stringCount;
    const IconGroupResource* icons;
    int iconCount;
    const VersionResource* version;
};

// Makes resources the table every lookup searches, or with null none; the program calls it at
// start-up, before anything is looked up. Until then every lookup finds nothing.
void SetProgramResources(const ProgramResources* resources);

// Null when the program has no such resource.
const DialogTemplate* FindDialogTemplate(UINT id);
const StringResource* FindStringResource(UINT id);
const IconGroupResource* FindIconGroup(UINT id);
// The value of a string of the version record, or null.
const char* FindVersionString(const char* key);
