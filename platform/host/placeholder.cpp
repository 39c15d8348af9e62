// Replaced by the terminal host.
namespace platform {
int hostPlaceholder() {
    return 0;
}
} // namespace platform
