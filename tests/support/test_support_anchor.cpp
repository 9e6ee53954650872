// Keeps the test support library non-empty before any fake is added.
namespace qvn_test_support {
int Anchor() { return 0; }
}  // namespace qvn_test_support
