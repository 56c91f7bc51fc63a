#pragma once

// The session status the router redirects on, in the session controller's
// order: checking a stored session, signed in and bound to a terminal, or not.
enum class SessionStatus { verifying, authenticated, unauthenticated };
