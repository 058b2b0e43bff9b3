#include "platform/window/CDialog.h"

#include <set>
#include <string>

#include "platform/base/TextEncoding.h"
#include "platform/device/FontEngine.h"
#include "platform/resources/DialogUnits.h"
#include "platform/window/CWinApp.h"
#include "platform/window/IconHandle.h"
#include "platform/window/Module.h"
#include "platform/window/SystemMenu.h"
#include "platform/window/WindowFonts.h"
#include "platform/window/WindowHandle.h"
#include "platform/window/WindowObserver.h"

namespace {

constexpr WORD BN_CLICKED = 0;
constexpr DWORD kButtonTypeMask = 0x000F;
constexpr DWORD kStaticTypeMask = 0x001F;

std::set<UINT> styledTemplates;
const char kControlClass[] = "orvanto-control";

std::string StyleClassOf(const DialogTemplate& dialog)
{
    return "orvanto-dialog-" + std::to_string(dialog.id);
}

// The controls show the template's font, and GTK's buttons shrink to the template's small
// rectangles: without this their theme minimum makes OK and Cancel overlap.
void StyleControls(const DialogTemplate& dialog, const FontRequest& font, const std::string& family)
{
    if (!styledTemplates.insert(dialog.id).second)
        return;
    const std::string scope = "window." + StyleClassOf(dialog) + " .";
    const std::string css = scope + kControlClass + " { font-family: \"" + family +
                            "\"; font-size: " + std::to_string(-font.height) + "px; }\n" + scope + kControlClass +
                            ":not(frame) { min-height: 0; min-width: 0; padding: 0 4px; }\n";
    GtkCssProvider* provider = gtk_css_provider_new();
    gtk_css_provider_load_from_data(provider, css.c_str(), -1, nullptr);
    gtk_style_context_add_provider_for_screen(gdk_screen_get_default(), GTK_STYLE_PROVIDER(provider),
                                              GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
    g_object_unref(provider);
}

void ButtonClicked(GtkButton* /*button*/, gpointer data) noexcept
{
    auto control = static_cast<HWND>(data);
    SendMessageA(control->parent, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(control->id), BN_CLICKED),
                 reinterpret_cast<LPARAM>(control));
}

GtkWidget* ButtonWidget(HWND control, const DialogItemTemplate& item, GtkWidget* window)
{
    const DWORD type = item.style & kButtonTypeMask;
    const std::string text = ValidUtf8(MnemonicOf(item.text ? item.text : ""));
    if (type == BS_GROUPBOX)
        return gtk_frame_new(text.empty() ? nullptr : text.c_str());
    GtkWidget* button = gtk_button_new_with_mnemonic(text.c_str());
    gtk_widget_set_can_focus(button, (item.style & WS_TABSTOP) ? TRUE : FALSE);
    g_signal_connect(button, "clicked", G_CALLBACK(ButtonClicked), control);
    if (type == BS_DEFPUSHBUTTON) {
        gtk_widget_set_can_default(button, TRUE);
        gtk_window_set_default(GTK_WINDOW(window), button);
    }
    return button;
}

GtkWidget* StaticWidget(HWND control, const DialogItemTemplate& item)
{
    if ((item.style & kStaticTypeMask) == SS_ICON) {
        HICON icon = LoadIconA(AfxGetResourceHandle(), MAKEINTRESOURCEA(item.ordinal));
        if (!icon)
            return gtk_image_new();
        // A static icon takes the size of its icon.
        GdkPixbuf* image = icon->images.front();
        control->rect.right = control->rect.left + gdk_pixbuf_get_width(image);
        control->rect.bottom = control->rect.top + gdk_pixbuf_get_height(image);
        return gtk_image_new_from_pixbuf(image);
    }
    const char* text = item.text ? item.text : "";
    GtkWidget* label = (item.style & SS_NOPREFIX) ? gtk_label_new(ValidUtf8(text).c_str())
                                                  : gtk_label_new_with_mnemonic(ValidUtf8(MnemonicOf(text)).c_str());
    gtk_label_set_xalign(GTK_LABEL(label), 0);
    gtk_label_set_yalign(GTK_LABEL(label), 0);
    gtk_label_set_line_wrap(GTK_LABEL(label), TRUE);
    return label;
}

void CreateControl(HWND dialog, const DialogItemTemplate& item, DialogBaseUnits base)
{
    HWND control = NewWindowHandle(nullptr, dialog, DialogItemRect(item, base), item.style | WS_CHILD, item.id);
    control->widget = item.windowClass == kButtonClass ? ButtonWidget(control, item, dialog->widget)
                                                       : StaticWidget(control, item);
    control->client = control->widget;
    gtk_style_context_add_class(gtk_widget_get_style_context(control->widget), kControlClass);
    PlaceChildWidget(control);
}

gboolean KeyPressed(GtkWidget* /*window*/, GdkEventKey* event, gpointer data) noexcept
{
    auto dialog = static_cast<HWND>(data);
    const GdkModifierType modifiers = GdkModifierType(event->state & gtk_accelerator_get_default_mod_mask());
    if (event->keyval == GDK_KEY_Escape && modifiers == 0) {
        SendMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
        return TRUE;
    }
    if (IsSystemMenuKey(event->keyval, modifiers)) {
        PopUpSystemMenu(dialog);
        return TRUE;
    }
    if (event->keyval == GDK_KEY_F1 && modifiers == 0) {
        SendMessageA(dialog, WM_COMMAND, ID_HELP, 0);
        return TRUE;
    }
    return FALSE;
}

// The first control that takes the focus by tabbing.
void FocusFirstControl(HWND dialog)
{
    for (HWND control : dialog->children) {
        if ((control->style & WS_TABSTOP) && control->widget && gtk_widget_get_can_focus(control->widget)) {
            gtk_widget_grab_focus(control->widget);
            return;
        }
    }
}

}  // namespace

BEGIN_MESSAGE_MAP(CDialog, CWnd)
ON_COMMAND(IDOK, &CDialog::OnOK)
ON_COMMAND(IDCANCEL, &CDialog::OnCancel)
END_MESSAGE_MAP()

CDialog::CDialog(UINT templateId, CWnd* parent) : templateId_(templateId), parent_(parent) {}

INT_PTR CDialog::DoModal()
{
    const DialogTemplate* dialog = FindDialogTemplate(templateId_);
    if (!dialog || !gdk_display_get_default() || m_hWnd)
        return -1;
    FontEngine& fonts = WindowFonts();
    const DialogBaseUnits base = DialogFontBaseUnits(fonts, *dialog);
    const FontRequest font = DialogFontRequest(*dialog);
    StyleControls(*dialog, font, fonts.Realize(font, TextEncoding::Windows1252)->Family());
    const POINT size = DialogUnitsToPixels(dialog->cx, dialog->cy, base);

    HWND hWnd = NewWindowHandle(this, nullptr, RECT{0, 0, size.x, size.y}, dialog->style, 0);
    m_hWnd = hWnd;
    hWnd->dialog = true;
    GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    hWnd->widget = window;
    gtk_style_context_add_class(gtk_widget_get_style_context(window), StyleClassOf(*dialog).c_str());
    gtk_window_set_resizable(GTK_WINDOW(window), FALSE);
    gtk_window_set_modal(GTK_WINDOW(window), TRUE);
    gtk_window_set_type_hint(GTK_WINDOW(window), GDK_WINDOW_TYPE_HINT_DIALOG);
    CWinApp* app = AfxGetApp();
    CWnd* owner = parent_ ? parent_ : (app ? app->m_pMainWnd : nullptr);
    if (owner && owner != this && owner->m_hWnd && owner->m_hWnd->widget)
        gtk_window_set_transient_for(GTK_WINDOW(window), GTK_WINDOW(TopLevelOf(owner->m_hWnd)->widget));

    GtkWidget* header = gtk_header_bar_new();
    gtk_header_bar_set_title(GTK_HEADER_BAR(header), ValidUtf8(dialog->caption ? dialog->caption : "").c_str());
    gtk_header_bar_set_show_close_button(GTK_HEADER_BAR(header), (dialog->style & WS_SYSMENU) ? TRUE : FALSE);
    gtk_window_set_titlebar(GTK_WINDOW(window), header);
    if (dialog->style & WS_SYSMENU)
        CreateSystemMenu(hWnd, header);
    gtk_widget_show(header);

    hWnd->client = gtk_fixed_new();
    gtk_widget_set_size_request(hWnd->client, size.x, size.y);
    gtk_container_add(GTK_CONTAINER(window), hWnd->client);
    gtk_widget_show(hWnd->client);
    for (int i = 0; i < dialog->itemCount; ++i)
        CreateControl(hWnd, dialog->items[i], base);
    ConnectTopLevelEvents(hWnd);
    g_signal_connect(window, "key-press-event", G_CALLBACK(KeyPressed), hWnd);

    ended_ = false;
    if (OnInitDialog())
        FocusFirstControl(hWnd);
    if (!ended_ && m_hWnd) {
        gtk_widget_show(window);
        if (WindowObserver* observer = CurrentWindowObserver())
            observer->DialogShown(m_hWnd, templateId_);
    }
    if (!ended_ && m_hWnd) {
        loop_ = g_main_loop_new(nullptr, FALSE);
        g_main_loop_run(loop_);
        g_main_loop_unref(loop_);
        loop_ = nullptr;
    }
    if (m_hWnd)
        ::DestroyWindow(m_hWnd);
    return result_;
}

BOOL CDialog::OnInitDialog()
{
    UpdateData(FALSE);
    return TRUE;
}

void CDialog::EndDialog(int result)
{
    result_ = result;
    ended_ = true;
    if (loop_)
        g_main_loop_quit(loop_);
}

void CDialog::OnOK()
{
    UpdateData(TRUE);
    EndDialog(IDOK);
}

void CDialog::OnCancel()
{
    EndDialog(IDCANCEL);
}
