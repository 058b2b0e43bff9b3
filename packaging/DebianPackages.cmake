# The Debian packages of the installed tree: `cpack -G DEB` in a build configured with
# -DCMAKE_INSTALL_PREFIX=/usr (scripts/check-deb.sh makes one), so that the libraries go into the
# multiarch folder. Each component is a package; the libraries' dependencies come from the
# binaries (dpkg-shlibdeps), those on the packages built here are named.
set(ORVANTO_DEBIAN_MAINTAINER "The Orvanto2 authors <maintainers@orvanto.org>"
    CACHE STRING "The Debian packages' Maintainer field")
set(version ${PROJECT_VERSION})
set(soname ${PROJECT_VERSION_MAJOR})

set(CPACK_PACKAGE_NAME orvanto2)
set(CPACK_PACKAGE_VERSION ${version})
set(CPACK_PACKAGE_CONTACT ${ORVANTO_DEBIAN_MAINTAINER})
set(CPACK_PACKAGE_VENDOR "The Orvanto2 authors")
set(CPACK_PACKAGING_INSTALL_PREFIX ${CMAKE_INSTALL_PREFIX})
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SOURCE orvanto2)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://orvanto.org/)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# dpkg-shlibdeps finds liborvanto, which the widget's library needs, in the build tree; the
# dependency on its package is named below.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS ${PROJECT_BINARY_DIR}/api)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# A shlibs file and the ldconfig trigger for each package holding a shared library.
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS ON)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS_POLICY ">=")
# The libraries' packages update the loader's cache by libc's trigger, not by calling ldconfig
# from scripts of their own: CPack writes those unless the control files name a postinst and a
# postrm, and named scripts that do not exist are left out (with a warning).
set(library_control ${PROJECT_SOURCE_DIR}/packaging/triggers ${PROJECT_BINARY_DIR}/none/postinst
    ${PROJECT_BINARY_DIR}/none/postrm)
set(CPACK_DEBIAN_RUNTIME_PACKAGE_CONTROL_EXTRA ${library_control})
set(CPACK_DEBIAN_GTK_PACKAGE_CONTROL_EXTRA ${library_control})
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL program runtime gtk dev gtkdev gir)

# package(COMPONENT NAME SECTION DEPENDS SYNOPSIS DESCRIPTION...): a package of one component;
# the description's lines are the extended description, "." between paragraphs.
macro(package component name section depends synopsis)
  string(TOUPPER ${component} key)
  string(REPLACE "-" "_" key ${key})
  set(CPACK_DEBIAN_${key}_PACKAGE_NAME ${name})
  set(CPACK_DEBIAN_${key}_PACKAGE_SECTION ${section})
  set(CPACK_DEBIAN_${key}_PACKAGE_DEPENDS "${depends}")
  set(lines "${ARGN}")
  list(JOIN lines "\n" extended)
  set(CPACK_DEBIAN_${key}_DESCRIPTION "${synopsis}\n${extended}")
  # Each package's copyright and changelog; only for the packages, not a plain install.
  install(FILES ${PROJECT_SOURCE_DIR}/packaging/copyright ${PROJECT_BINARY_DIR}/packaging/changelog.gz
    DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/${name} COMPONENT ${component} EXCLUDE_FROM_ALL)
endmacro()

configure_file(${PROJECT_SOURCE_DIR}/packaging/changelog ${PROJECT_BINARY_DIR}/packaging/changelog @ONLY)
add_custom_command(OUTPUT ${PROJECT_BINARY_DIR}/packaging/changelog.gz
  COMMAND gzip -9n -c ${PROJECT_BINARY_DIR}/packaging/changelog > ${PROJECT_BINARY_DIR}/packaging/changelog.gz
  DEPENDS ${PROJECT_BINARY_DIR}/packaging/changelog VERBATIM)
add_custom_target(debian-changelog ALL DEPENDS ${PROJECT_BINARY_DIR}/packaging/changelog.gz)

package(program orvanto2 x11 "fonts-liberation2"
  "viewer of short HTML-like markup with links"
  "Orvanto2 shows HTML-like markup in a scrolling view: styled, word-wrapped"
  "text and hyperlinks that open in the desktop's browser. It follows the file"
  "it shows as it changes."
  "."
  "orvanto-render runs the same engine without a window, printing the layout"
  "as JSON or painting it into PNG, PDF or SVG.")
# Text in UTF-8 falls back to these for what the Windows faces lack: Chinese, Japanese and Korean,
# emoji and symbols, Devanagari, Thai; a minimal install shows them rather than blanks.
set(CPACK_DEBIAN_PROGRAM_PACKAGE_RECOMMENDS
    "fonts-dejavu-core, fonts-wqy-microhei, fonts-symbola, fonts-lohit-deva, fonts-tlwg-garuda-ttf")

package(runtime liborvanto${soname} libs "fonts-liberation2"
  "Orvanto markup engine (shared library)"
  "liborvanto reads HTML-like markup (bold, italic, fonts, colours, paragraphs"
  "and hyperlinks), lays it out for a width and a resolution and paints it on"
  "a cairo context. It needs no toolkit."
  "."
  "This package holds the shared library.")

package(gtk liborvanto-gtk${soname} libs "liborvanto${soname} (= ${version})"
  "GTK 3 widget showing Orvanto markup (shared library)"
  "OrvantoMarkupView is a GTK 3 widget that shows HTML-like markup with"
  "liborvanto: links light up under the pointer, are reached by the keyboard"
  "and open in the desktop's browser unless the program handles them."
  "."
  "This package holds the shared library.")

package(dev liborvanto-dev libdevel "liborvanto${soname} (= ${version}), libcairo2-dev"
  "Orvanto markup engine (development files)"
  "liborvanto reads HTML-like markup, lays it out for a width and a"
  "resolution and paints it on a cairo context."
  "."
  "This package holds the C++17 headers, the pkg-config file orvanto.pc and"
  "the CMake package Orvanto (Orvanto::orvanto).")

package(gtkdev liborvanto-gtk-dev libdevel
  "liborvanto-gtk${soname} (= ${version}), liborvanto-dev (= ${version}), gir1.2-orvanto-1.0 (= ${version}), libgtk-3-dev"
  "GTK 3 widget showing Orvanto markup (development files)"
  "OrvantoMarkupView is a GTK 3 widget that shows HTML-like markup with"
  "liborvanto."
  "."
  "This package holds its C header, the pkg-config file orvanto-gtk.pc, the"
  "widget's part of the CMake package Orvanto (Orvanto::gtk) and its GObject"
  "introspection data, Orvanto-1.0.gir.")

package(gir gir1.2-orvanto-1.0 introspection "liborvanto-gtk${soname} (= ${version}), gir1.2-gtk-3.0"
  "GTK 3 widget showing Orvanto markup (GObject introspection)"
  "OrvantoMarkupView is a GTK 3 widget that shows HTML-like markup with"
  "liborvanto."
  "."
  "This package holds the typelib that lets Python, JavaScript and other"
  "languages with GObject introspection use the widget (Orvanto.MarkupView).")

include(CPack)
