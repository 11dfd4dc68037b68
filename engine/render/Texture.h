#pragma once
// One picture on the graphics card. Owns its SDL texture; the renderer that made it must
// outlive it (the texture cache and text cache live inside the renderer for that reason).
#include <memory>

struct SDL_Texture;
struct SDL_Renderer;

namespace engine::platform {
struct Picture;
}

namespace engine::render {

class Texture {
  public:
    Texture() = default;
    // Uploads the picture; an empty texture (valid() false) when that fails.
    Texture(SDL_Renderer* renderer, const platform::Picture& picture);
    // Takes ownership of an SDL texture.
    explicit Texture(SDL_Texture* texture);

    bool valid() const { return mTexture != nullptr; }
    SDL_Texture* sdl() const { return mTexture.get(); }
    int width() const { return mWidth; }
    int height() const { return mHeight; }

    // The size the game places the picture at: the pixel size divided by the bake scale, so a
    // picture baked at twice the size is drawn at the same place and size, only sharper.
    float gameWidth() const { return mWidth / mBakeScale; }
    float gameHeight() const { return mHeight / mBakeScale; }
    float bakeScale() const { return mBakeScale; }
    void setGameSize(float gameWidth, float gameHeight);

  private:
    struct Deleter {
        void operator()(SDL_Texture* t) const;
    };
    std::unique_ptr<SDL_Texture, Deleter> mTexture;
    int mWidth = 0;
    int mHeight = 0;
    float mBakeScale = 1.0f;
};

} // namespace engine::render
