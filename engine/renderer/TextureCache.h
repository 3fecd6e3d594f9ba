#pragma once
// Textures by key (the full path of their file, or a caller's key). Files
// load synchronously, or on a worker thread whose decoded image comes back
// to the main thread through the scheduler of the director that asked; the
// callback then runs with the texture (null when the file could not be read
// or decoded). Stopping the cache (waitForQuit, a purge of the director's
// cached data) answers the loads still under way with null on a later frame.
// Destroying the cache (the director's teardown does it for the shared one)
// stops and joins the worker; results still under way are dropped without
// callbacks, as are those meant for a director that is gone.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "base/Ref.h"

namespace mirel2d {

class Image;
class Texture2D;

class TextureCache : public Ref {
 public:
  // The engine's shared cache (scripts may make separate ones with `new`).
  static TextureCache* getInstance();
  // The shared cache goes, its loads under way dropped (the director's end)...
  static void destroyInstance();
  // ...or answered with null on a later frame (a purge of cached data).
  static void purgeInstance();

  TextureCache();
  ~TextureCache() override;

  Texture2D* addImage(const std::string& path);
  // A texture from the image under `key` (the cached one when the key is known).
  Texture2D* addImage(Image* image, const std::string& key);
  void addImageAsync(const std::string& path, const std::function<void(Texture2D*)>& callback);
  // Drops the callbacks still waiting for that file (the load itself goes on).
  void unbindImageAsync(const std::string& filename);
  void unbindAllImageAsync();
  // Stops and joins the worker; pending loads are answered with null on a
  // later frame while the director lives.
  void waitForQuit();

  Texture2D* getTextureForKey(const std::string& key) const;
  std::vector<Texture2D*> getAllTextures() const;
  // Decodes the file again into the texture cached for it (loads it when absent).
  bool reloadTexture(const std::string& fileName);
  // The texture under srcName takes the image of newName and is filed under newName.
  void renameTextureWithKey(const std::string& srcName, const std::string& dstName);
  void removeTexture(Texture2D* texture);
  void removeTextureForKey(const std::string& key);
  void removeAllTextures();
  // Textures that nothing but the cache holds.
  void removeUnusedTextures();
  std::string getTextureFilePath(Texture2D* texture) const;
  std::string getCachedTextureInfo() const;
  std::string getDescription() const;

 private:
  struct AsyncState;
  std::string keyFor(const std::string& path) const;
  void store(const std::string& key, Texture2D* texture);
  void finishAsync(const std::string& key, Image* image);
  // Stops and joins the worker; the callbacks still waiting.
  std::vector<std::function<void(Texture2D*)>> stopLoads();

  std::map<std::string, Texture2D*> _textures;
  std::shared_ptr<AsyncState> _async;
};

}  // namespace mirel2d
