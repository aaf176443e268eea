// A driver file that loads but exports nothing.
namespace {
[[maybe_unused]] int unused_marker = 0;
}
