#pragma once
// The record of one finished picture download: the tag it was asked with as
// its name, a texture of the picture and the decoded picture. Reference
// counted; it holds its texture, and a reference on the picture while one
// is set.

#include <string>

#include "engine/assets/Image.h"
#include "engine/assets/Texture2D.h"
#include "engine/base/Ref.h"

class AsyncData : public engine::Ref {
public:
    // An empty texture, no name, no picture, response code 0.
    AsyncData() : texture(new engine::Texture2D()) {}
    ~AsyncData() override {
        setImage(nullptr);
        texture->release();
    }
    AsyncData(const AsyncData&) = delete;
    AsyncData& operator=(const AsyncData&) = delete;

    void setImage(engine::Image* picture) {
        if (picture != nullptr) picture->retain();
        if (image != nullptr) image->release();
        image = picture;
    }

    std::string name;
    engine::Texture2D* texture;  // owned
    engine::Image* image = nullptr;  // set through setImage
    int responseCode = 0;
};
