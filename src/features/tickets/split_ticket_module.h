#pragma once

class ServiceRegistry;

// The split editor: a new controller each time it opens, over the back
// office's move-and-create.
void registerSplitTicketModule(ServiceRegistry& registry);
