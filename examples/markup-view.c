/* markup-view: Orvanto markup in a plain GtkWindow; a click on the link, or Enter on it when
 * the keyboard has taken it, prints its target. */
#include <stdio.h>

#include <orvanto/OrvantoMarkupView.h>

static const char markup[] =
    "<center><font size=5><b>Orvanto</b> <i>markup</i> <u>view</u></font><br>"
    "<font size=7><a href=\"https://example.org/orvanto\">a link</a></font><br>"
    "<font size=5 color=teal>in a GtkScrolledWindow</font></center>";

static gboolean on_activate_link(OrvantoMarkupView* view, const gchar* target, gpointer data)
{
    (void)view;
    (void)data;
    printf("activate-link: %s\n", target);
    fflush(stdout);
    return TRUE; /* handled: the desktop's browser is not started */
}

int main(int argc, char** argv)
{
    gtk_init(&argc, &argv);
    GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    gtk_window_set_title(GTK_WINDOW(window), "Orvanto markup view");
    gtk_window_set_default_size(GTK_WINDOW(window), 400, 300);
    g_signal_connect(window, "destroy", G_CALLBACK(gtk_main_quit), NULL);

    GtkWidget* scrolled = gtk_scrolled_window_new(NULL, NULL);
    GtkWidget* view = orvanto_markup_view_new(markup);
    g_signal_connect(view, "activate-link", G_CALLBACK(on_activate_link), NULL);
    gtk_container_add(GTK_CONTAINER(scrolled), view);
    gtk_container_add(GTK_CONTAINER(window), scrolled);

    gtk_widget_show_all(window);
    gtk_main();
    return 0;
}
