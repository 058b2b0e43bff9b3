#!/usr/bin/python3
# markup-view.py: Orvanto markup in a plain Gtk.Window through GObject introspection, as
# markup-view.c shows it; a click on the link, or Enter on it when the keyboard has taken it,
# prints its target.
import gi

gi.require_version("Gtk", "3.0")
gi.require_version("Orvanto", "1.0")
from gi.repository import Gtk, Orvanto  # noqa: E402

MARKUP = (
    '<center><font size=5><b>Orvanto</b> <i>markup</i> <u>view</u></font><br>'
    '<font size=7><a href="https://example.org/orvanto">a link</a></font><br>'
    '<font size=5 color=teal>in a GtkScrolledWindow</font></center>'
)


def on_activate_link(view, target):
    print(f"activate-link: {target}", flush=True)
    return True  # handled: the desktop's browser is not started


window = Gtk.Window(title="Orvanto markup view")
window.set_default_size(400, 300)
window.connect("destroy", Gtk.main_quit)

scrolled = Gtk.ScrolledWindow()
view = Orvanto.MarkupView.new(MARKUP)
view.connect("activate-link", on_activate_link)
scrolled.add(view)
window.add(scrolled)

window.show_all()
Gtk.main()
