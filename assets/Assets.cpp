// The pictures live in this library's compiled-in resources; this file only gives the
// library an object of its own.
namespace assets {
int linked = 0;
} // namespace assets
