#include "app/browse/home/SeeMoreCollectionViewCell.h"

// The class adds nothing to the collection cell but its name, under which lists register it.
