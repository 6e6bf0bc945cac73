// The web services the program talks to: the build's endpoints unless the
// command line named a services file. Set once at start-up on the window
// thread, before any window exists; read by the pages and their jobs.
#pragma once

#include "web/service_endpoints.h"

namespace velmora {

const web::ServiceEndpoints& ServiceEndpointsInUse();
void UseServiceEndpoints(web::ServiceEndpoints endpoints);

// Sends the web layer's log lines to the Qt logging category "velmora.web"
// (silent unless enabled, e.g. QT_LOGGING_RULES="velmora.web.debug=true").
void InstallQtWebLog();

}  // namespace velmora
