// fltk-peer MARKUP_FILE PNG_FILE: lays out the whole document in FLTK 1.3's Fl_Help_View, in a
// view of the size orvanto-render is given in the comparison (810 x 610 pixels), and paints its
// top to PNG. Needs an X display.

#include <cstdio>
#include <string>
#include <vector>

#include <FL/Fl.H>
#include <FL/Fl_Help_View.H>
#include <FL/Fl_Image_Surface.H>
#include <FL/Fl_Window.H>

#include "bench/PeerInput.h"
#include "bench/PeerPng.h"

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: fltk-peer MARKUP_FILE PNG_FILE\n");
        return 2;
    }
    std::string markup;
    if (!ReadPeerFile(argv[1], markup)) {
        std::fprintf(stderr, "fltk-peer: cannot read %s\n", argv[1]);
        return 1;
    }
    fl_open_display();
    Fl_Window window(kPeerViewWidth, kPeerViewHeight);
    Fl_Help_View view(0, 0, kPeerViewWidth, kPeerViewHeight);
    window.end();
    view.value(markup.c_str());
    Fl_Image_Surface surface(kPeerViewWidth, kPeerViewHeight);
    surface.set_current();
    surface.draw(&view);
    Fl_RGB_Image* image = surface.image();
    Fl_Display_Device::display_device()->set_current();
    const auto* pixels = reinterpret_cast<const unsigned char*>(image->data()[0]);
    const bool written = WritePeerPng(argv[2], pixels, image->w(), image->h(), image->w() * image->d(), image->d());
    delete image;
    if (!written) {
        std::fprintf(stderr, "fltk-peer: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
