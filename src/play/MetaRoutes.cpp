/*
 * Keeps the current routes behind a pointer that is never null.
 */
#include "play/MetaRoutes.h"

namespace {

MetaRoutes gEmptyRoutes;
MetaRoutes* gRoutes = &gEmptyRoutes;

} // namespace

MetaRoutes& MetaRoutes::get() { return *gRoutes; }

void MetaRoutes::install(MetaRoutes* routes) { gRoutes = routes ? routes : &gEmptyRoutes; }
