#include "platform/window/PrintOperation.h"

#include <memory>

#include <gtk/gtk.h>

#include "platform/device/CairoBackend.h"
#include "platform/device/PdfLink.h"
#include "platform/window/WindowFonts.h"
#include "platform/window/WindowHandle.h"

namespace {

constexpr double kPointsPerInch = 72;

// The print context's cairo context in print pixels: GTK gives it in points.
class PrintDC {
public:
    explicit PrintDC(GtkPrintContext* context) : cr_(gtk_print_context_get_cairo_context(context))
    {
        cairo_save(cr_);
        cairo_scale(cr_, kPointsPerInch / kPrintLogPixels, kPointsPerInch / kPrintLogPixels);
        backend_ = std::make_unique<CairoBackend>(cr_, WindowFonts(), kPrintLogPixels);
        dc_.Attach(CreateDeviceContext(*backend_));
    }
    ~PrintDC()
    {
        ::DeleteDC(dc_.Detach());
        backend_.reset();
        cairo_restore(cr_);
    }
    PrintDC(const PrintDC&) = delete;
    PrintDC& operator=(const PrintDC&) = delete;

    CDC* Dc() { return &dc_; }
    cairo_t* Cairo() { return cr_; }

private:
    cairo_t* cr_;
    std::unique_ptr<CairoBackend> backend_;
    CDC dc_;
};

int PrintPixels(double points)
{
    return static_cast<int>(points * kPrintLogPixels / kPointsPerInch);
}

void BeginPrint(GtkPrintOperation* operation, GtkPrintContext* context, gpointer data) noexcept
{
    auto* pages = static_cast<PrintPages*>(data);
    PrintDC dc(context);
    const int count = pages->BeginPrinting(dc.Dc(), PrintPixels(gtk_print_context_get_width(context)),
                                           PrintPixels(gtk_print_context_get_height(context)));
    gtk_print_operation_set_n_pages(operation, count > 0 ? count : 1);
}

void DrawPage(GtkPrintOperation* /*operation*/, GtkPrintContext* context, gint page, gpointer data) noexcept
{
    auto* pages = static_cast<PrintPages*>(data);
    PrintDC dc(context);
    pages->PrintPage(dc.Dc(), page);
    for (const auto& [rect, target] : pages->PrintPageLinks(page))
        AddPdfLink(dc.Cairo(), rect, target);
}

GtkPrintOperation* NewOperation(const char* jobName, PrintPages& pages)
{
    GtkPrintOperation* operation = gtk_print_operation_new();
    gtk_print_operation_set_job_name(operation, jobName);
    gtk_print_operation_set_unit(operation, GTK_UNIT_POINTS);
    gtk_print_operation_set_embed_page_setup(operation, TRUE);
    g_signal_connect(operation, "begin-print", G_CALLBACK(BeginPrint), &pages);
    g_signal_connect(operation, "draw-page", G_CALLBACK(DrawPage), &pages);
    return operation;
}

bool Run(GtkPrintOperation* operation, GtkPrintOperationAction action, GtkWindow* parent, std::string& error)
{
    GError* failure = nullptr;
    const GtkPrintOperationResult result = gtk_print_operation_run(operation, action, parent, &failure);
    if (result == GTK_PRINT_OPERATION_RESULT_ERROR) {
        error = failure ? failure->message : "printing failed";
        g_clear_error(&failure);
        return false;
    }
    return true;
}

// The settings of the last print, for the next in this run of the program.
GtkPrintSettings* lastSettings = nullptr;

}  // namespace

bool RunPrintDialog(HWND hWnd, const char* jobName, PrintPages& pages, std::string& error)
{
    GtkPrintOperation* operation = NewOperation(jobName, pages);
    if (lastSettings)
        gtk_print_operation_set_print_settings(operation, lastSettings);
    HWND top = hWnd ? TopLevelOf(hWnd) : nullptr;
    GtkWindow* parent = top && top->widget ? GTK_WINDOW(top->widget) : nullptr;
    const bool printed = Run(operation, GTK_PRINT_OPERATION_ACTION_PRINT_DIALOG, parent, error);
    if (printed) {
        if (lastSettings)
            g_object_unref(lastSettings);
        lastSettings = GTK_PRINT_SETTINGS(g_object_ref(gtk_print_operation_get_print_settings(operation)));
    }
    g_object_unref(operation);
    return printed;
}

bool PrintToPdfFile(const std::string& path, PrintPages& pages, std::string& error)
{
    GtkPrintOperation* operation = NewOperation("PDF", pages);
    gtk_print_operation_set_export_filename(operation, path.c_str());
    const bool printed = Run(operation, GTK_PRINT_OPERATION_ACTION_EXPORT, nullptr, error);
    g_object_unref(operation);
    return printed;
}
