// A file of the ui floor that calls the program floor on top through a
// declaration of its own, which compiles: its objects must not link with the
// floors below.
namespace morv {
void StartUp();
void ProbeCallsUp() { StartUp(); }
}  // namespace morv
