// The picture set itself is the rcc object linked with this library; this unit
// only gives the object library a source of its own.
namespace tyvarel {
// Number of pictures in the set: 1..2436 and 3000..3071.
extern const int kPictureCount = 2508;
}  // namespace tyvarel
