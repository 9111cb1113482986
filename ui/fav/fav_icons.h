#pragma once

#include <QIcon>
#include <QImage>
#include <vector>

namespace pigmix {

// Index of each subject's coloured image in the favourites tool bar's image list; its grey
// form follows at index + 1.
enum FavImage {
    kFloppyDiskImage = 0,
    kCircularArrowImage = 2,
    kWasteBinImage = 4,
    kArrowUpImage = 6,
    kArrowDownImage = 8,
    kCheckMarkImage = 10,
    kPencilImage = 12,
};

// The 14 images of the favourites tool bar, 16 x 16, drawn here rather than loaded: even
// indexes are coloured, the odd index after each is its grey form.
const std::vector<QImage>& favImageList();

// The grey form of an image: luminance kept, lightened, transparency kept.
QImage greyImage(const QImage& coloured);

// A tool button's icon: the coloured image, and its grey form while the button is disabled.
QIcon favToolIcon(FavImage coloured);

}  // namespace pigmix
