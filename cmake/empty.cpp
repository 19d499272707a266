// Placeholder so that a module without sources still forms a library.
namespace ls { [[maybe_unused]] static int placeholder_ = 0; }
