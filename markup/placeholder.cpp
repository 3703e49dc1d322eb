// The markup library starts empty; its insertion procedures and commands land here.
namespace {
[[maybe_unused]] constexpr int kMarkupLibrary = 0;
}
