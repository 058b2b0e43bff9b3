#pragma once
/* Opening a link target with the desktop's default handler, through GIO. */

#include <glib.h>

G_BEGIN_DECLS

/* A URI by its scheme, an existing file by its type, a host name beginning with "www." as an
 * http address; FALSE with error set when nothing could be started. */
gboolean open_link_target(const gchar* target, GError** error);

G_END_DECLS
