// The picture set itself is the rcc object linked with this library; this unit
// only gives the object library a source of its own. Which numbers the set
// holds is chardata/picturenumbers.h.
