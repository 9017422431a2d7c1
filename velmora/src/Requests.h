// The two request documents the partner service answers: the product list and the data query.
#pragma once

namespace Velmora {

// Build the document from the thread state into its request text; false when it could not be
// built.
bool BuildProductRequest();
bool BuildDataRequest();

} // namespace Velmora
