#pragma once

// Everything that the Varnix utility library offers its hosts. Unless a declaration says otherwise,
// it is called on the host's user-interface thread, and no exception leaves it.

#include "varnix/client_indexes.h"
#include "varnix/codecs.h"
#include "varnix/database_files.h"
#include "varnix/dates.h"
#include "varnix/diagnostics.h"
#include "varnix/folderra.h"
#include "varnix/help.h"
#include "varnix/host_data.h"
#include "varnix/identifiers.h"
#include "varnix/paths.h"
#include "varnix/platform/application.h"
#include "varnix/platform/drives.h"
#include "varnix/platform/help_viewer.h"
#include "varnix/platform/window.h"
#include "varnix/portal_cache.h"
#include "varnix/portvane.h"
#include "varnix/roveder.h"
#include "varnix/setup_record.h"
#include "varnix/startup.h"
#include "varnix/text.h"
#include "varnix/versions.h"
#include "varnix/web_addresses.h"
