#pragma once
// Groups particle systems that share one texture, for drawing in one batch.
// Here it is a plain node that remembers the texture and its capacity.

#include <string>

#include "engine/scene/Node.h"

namespace engine {

class Texture2D;

class ParticleBatchNode : public Node {
public:
    static constexpr int DEFAULT_CAPACITY = 500;

    // A null texture is allowed (nothing to batch; logged once).
    static ParticleBatchNode* createWithTexture(Texture2D* texture, int capacity = DEFAULT_CAPACITY);
    // A missing picture gives a node without texture (the cache logs it once).
    static ParticleBatchNode* create(const std::string& imageFile, int capacity = DEFAULT_CAPACITY);
    ~ParticleBatchNode() override;

    Texture2D* getTexture() const { return _texture; }
    void setTexture(Texture2D* texture);
    int getCapacity() const { return _capacity; }

protected:
    ParticleBatchNode() = default;

private:
    Texture2D* _texture = nullptr;
    int _capacity = DEFAULT_CAPACITY;
};

}  // namespace engine
