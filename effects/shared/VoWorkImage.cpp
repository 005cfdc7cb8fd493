/*
 * Hands out one kept image, made anew only when the kind or size asked for differs from what it
 * holds. The methods share that image, so a later call may overwrite or replace what an earlier
 * one returned.
 */
#include "effects/shared/VoWorkImage.h"

#include <typeinfo>

#include "image/core/VoTypedImage.h"

VoImage& VoWorkImage::Of(int32_t width, int32_t height) {
    // The exact type is compared, so an image of a derived class is replaced too.
    if (!image_ || typeid(*image_) != typeid(VoTypedImageAlphaByte) || image_->GetWidth() != width ||
        image_->GetHeight() != height)
        image_ = VoSmartPtr<VoImage>(new VoTypedImageAlphaByte(width, height));
    return *image_;
}

VoImage& VoWorkImage::Like(const VoImage& like) {
    return Like(like, like.GetWidth(), like.GetHeight());
}

VoImage& VoWorkImage::Like(const VoImage& like, int32_t width, int32_t height) {
    if (!image_ || typeid(*image_) != typeid(like) || image_->GetWidth() != width ||
        image_->GetHeight() != height)
        image_ = VoSmartPtr<VoImage>(like.Clone(false, width, height));
    return *image_;
}

VoImage& VoWorkImage::CopyOf(const VoImage& source) {
    if (!image_ || typeid(*image_) != typeid(source) || image_->GetWidth() != source.GetWidth() ||
        image_->GetHeight() != source.GetHeight()) {
        // The clone brings the pixels with it, so no CopyFrom follows.
        image_ = VoSmartPtr<VoImage>(source.Clone(true));
        return *image_;
    }
    image_->CopyFrom(&source);
    return *image_;
}
