// The program's resources: the two dialogs, the string table, the icon and the version record.

#include "demo/DemoResources.h"

#include <iterator>

#include "demo/Resource.h"
#include "platform/resources/WindowStyles.h"

#include "demo/res/orvanto2-16.xpm"
#include "demo/res/orvanto2-32.xpm"

namespace {

constexpr int kNoId = -1;
constexpr DWORD kAboutStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT;
constexpr DWORD kMainStyle = WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT;
static_assert(kAboutStyle == 0x80C800C0);
static_assert(kMainStyle == 0x90C800C0);

const DialogItemTemplate aboutItems[] = {
    {kStaticClass, kNoId, nullptr, IDR_MAINFRAME, 11, 17, 20, 20, SS_ICON | WS_CHILD | WS_VISIBLE},
    {kStaticClass, kNoId, "Orvanto2 Version 1.0", 0, 40, 10, 119, 8,
     SS_LEFT | SS_NOPREFIX | WS_GROUP | WS_CHILD | WS_VISIBLE},
    {kStaticClass, kNoId, "Shows a little markup, with links.", 0, 40, 25, 119, 8,
     SS_LEFT | WS_GROUP | WS_CHILD | WS_VISIBLE},
    {kButtonClass, IDOK, "OK", 0, 178, 7, 50, 14, BS_DEFPUSHBUTTON | WS_GROUP | WS_TABSTOP | WS_CHILD | WS_VISIBLE},
};

const DialogTemplate aboutBox = {
    IDD_ABOUTBOX, LANG_ENGLISH_US, false, kAboutStyle, 0, 0, 0, 235, 55, "About Orvanto2", 8, 0, 0, 0,
    "MS Sans Serif", aboutItems, static_cast<int>(std::size(aboutItems))};

const DialogItemTemplate mainItems[] = {
    {kButtonClass, IDOK, "OK", 0, 260, 7, 50, 14, BS_DEFPUSHBUTTON | WS_TABSTOP | WS_CHILD | WS_VISIBLE},
    {kButtonClass, IDCANCEL, "Cancel", 0, 260, 23, 50, 14, BS_PUSHBUTTON | WS_TABSTOP | WS_CHILD | WS_VISIBLE},
    {kButtonClass, IDC_PLACEHOLDER, "", 0, 7, 7, 238, 186, BS_GROUPBOX | WS_CHILD},
};

const DialogTemplate mainDialog = {
    IDD_ORVANTO2_DIALOG, LANG_ENGLISH_US, true, kMainStyle, WS_EX_APPWINDOW, 0, 0, 320, 200, "Orvanto", 8, 0, 0, 1,
    "MS Sans Serif", mainItems, static_cast<int>(std::size(mainItems))};

const DialogTemplate* const dialogs[] = {&aboutBox, &mainDialog};

const StringResource strings[] = {
    {IDS_ABOUTBOX, LANG_ENGLISH_US, "&About Orvanto2..."},
};

const IconImageResource iconImages[] = {
    {orvanto2_32_xpm, static_cast<int>(std::size(orvanto2_32_xpm))},
    {orvanto2_16_xpm, static_cast<int>(std::size(orvanto2_16_xpm))},
};

const IconGroupResource icons[] = {
    {IDR_MAINFRAME, LANG_FRENCH_STANDARD, iconImages, static_cast<int>(std::size(iconImages))},
};

const VersionString versionStrings[] = {
    {"CompanyName", ""},
    {"FileDescription", "Orvanto2 MFC Application"},
    {"FileVersion", "1, 0, 0, 1"},
    {"InternalName", "Orvanto2"},
    {"LegalTrademarks", ""},
    {"OriginalFilename", "Orvanto2.EXE"},
    {"ProductName", "Orvanto2 Application"},
    {"ProductVersion", "1, 0, 0, 1"},
};

const VersionResource version = {
    {1, 0, 0, 1}, {1, 0, 0, 1}, VOS__WINDOWS32, VFT_APP, LANG_ENGLISH_US, 0x04B0,
    versionStrings, static_cast<int>(std::size(versionStrings))};

const ProgramResources programResources = {
    dialogs, static_cast<int>(std::size(dialogs)), strings, static_cast<int>(std::size(strings)),
    icons,   static_cast<int>(std::size(icons)),   &version};

}  // namespace

const ProgramResources& DemoResources()
{
    return programResources;
}
