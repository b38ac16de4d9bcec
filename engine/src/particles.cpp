/*
 * Plays particle bursts described by property-list files. Each file is parsed once into a shared,
 * read-only definition, and every emitter made from it keeps its own pool, random generator and
 * timing. While an emitter is scheduled, update spawns particles at the configured rate, ages and
 * moves the live ones, and removes the dead; draw turns what is left into one batch of textured
 * triangles. Once the duration has passed and the last particle has died, the emitter turns inert
 * and its timer stops.
 */
#include "engine/particles.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <numbers>
#include <random>

#include "engine/asset_path.h"
#include "engine/image_cache.h"
#include "engine/log.h"
#include "engine/renderer.h"
#include "engine/texture.h"
#include "engine/trace.h"
#include "plist.h"

namespace eng {

namespace {

const char* const kTimer = "emitter";
// A pool larger than this is a broken file, not a wish; it would only exhaust memory.
constexpr int kMaxPool = 10000;

float radians(float degrees) {
  return degrees * std::numbers::pi_v<float> / 180.0f;
}

// A field ending in Var is the spread around its base value, applied by vary when a particle is
// spawned. The defaults describe an endless emitter with an empty pool: it spawns nothing and
// never turns inert.
struct Config {
  int maxParticles = 0;
  double duration = -1;  // negative: endless
  double rate = 0;       // particles per second
  float life = 0, lifeVar = 0;
  bool radiusMode = false;
  float angle = 0, angleVar = 0;
  float speed = 0, speedVar = 0;
  Vec2 gravity;
  float radial = 0, radialVar = 0, tangential = 0, tangentialVar = 0;
  float maxRadius = 0, maxRadiusVar = 0, minRadius = 0, minRadiusVar = 0;
  float spin = 0, spinVar = 0;  // radius mode, degrees per second
  Vec2 spawnVar;
  // An endSize of exactly -1 means the particle keeps its starting size.
  float startSize = 0, startSizeVar = 0, endSize = -1, endSizeVar = 0;
  float rotStart = 0, rotStartVar = 0, rotEnd = 0, rotEndVar = 0;
  Colour4F start, startVar, end, endVar;
  BlendPair blend;
};

// Joins prefix and channel into the key, so "startColor" reads startColorRed, startColorGreen and
// so on.
Colour4F colourOf(const PropertyList& pl, const std::string& prefix) {
  auto f = [&](const char* channel) { return float(pl.number(prefix + channel)); };
  return {f("Red"), f("Green"), f("Blue"), f("Alpha")};
}

Config configure(const PropertyList& pl) {
  auto f = [&](const char* key, double fallback = 0) { return float(pl.number(key, fallback)); };
  Config c;
  // Clamped while still a double, because casting an out-of-range double to int is undefined:
  // 25000 becomes 10000 and -5 becomes 0.
  c.maxParticles = int(std::clamp(pl.number("maxParticles"), 0.0, double(kMaxPool)));
  c.duration = pl.number("duration", -1);
  c.life = std::max(0.0f, f("particleLifespan"));
  c.lifeVar = f("particleLifespanVariance");
  const double rate = pl.number("emissionRate");
  // Without a positive emissionRate, the rate is the one that keeps the pool full: 200 particles
  // living 4 s need 50 per second. This uses maxParticles and life, so both must be set first; a
  // zero life gives rate 0 instead of a division by zero.
  c.rate = rate > 0 ? rate : (c.life > 0 ? c.maxParticles / double(c.life) : 0);
  c.radiusMode = pl.number("emitterType") == 1;
  c.angle = f("angle");
  c.angleVar = f("angleVariance");
  c.speed = f("speed");
  c.speedVar = f("speedVariance");
  c.gravity = {f("gravityx"), f("gravityy")};
  c.radial = f("radialAcceleration");
  c.radialVar = f("radialAccelVariance");
  c.tangential = f("tangentialAcceleration");
  c.tangentialVar = f("tangentialAccelVariance");
  c.maxRadius = f("maxRadius");
  c.maxRadiusVar = f("maxRadiusVariance");
  c.minRadius = f("minRadius");
  c.minRadiusVar = f("minRadiusVariance");
  c.spin = f("rotatePerSecond");
  c.spinVar = f("rotatePerSecondVariance");
  c.spawnVar = {f("sourcePositionVariancex"), f("sourcePositionVariancey")};
  c.startSize = f("startParticleSize");
  c.startSizeVar = f("startParticleSizeVariance");
  c.endSize = f("finishParticleSize", -1);
  c.endSizeVar = f("finishParticleSizeVariance");
  c.rotStart = f("rotationStart");
  c.rotStartVar = f("rotationStartVariance");
  c.rotEnd = f("rotationEnd");
  c.rotEndVar = f("rotationEndVariance");
  c.start = colourOf(pl, "startColor");
  c.startVar = colourOf(pl, "startColorVariance");
  c.end = colourOf(pl, "finishColor");
  c.endVar = colourOf(pl, "finishColorVariance");
  // A GL enum is small; anything else is no factor at all, never an out-of-range int cast.
  auto glEnum = [&](const char* key, double fallback) {
    // A NaN fails both comparisons and so gives -1 too.
    const double v = pl.number(key, fallback);
    return v >= 0 && v <= 0xFFFF ? int(v) : -1;
  };
  c.blend = BlendPair::fromStraightAlphaGl(glEnum("blendFuncSource", 770),
                                           glEnum("blendFuncDestination", 771));
  return c;
}

// Everything a burst takes from its file: read once per file, shared by every burst of it.
struct Definition {
  Config config;
  std::string embeddedImage;  // textureImageData
  std::string imageFile;      // textureFileName, beside the file
};

// Gives State a definition from the start, so config() can dereference it without a null check.
const std::shared_ptr<const Definition>& emptyDefinition() {
  static const std::shared_ptr<const Definition> empty = std::make_shared<Definition>();
  return empty;
}

// Every file read so far, by resolved path.
std::map<std::string, std::shared_ptr<const Definition>>& definitions() {
  static std::map<std::string, std::shared_ptr<const Definition>> read;
  return read;
}

// Null when the file cannot be read. Particle files do not change while the game runs, so a
// failure is remembered like a success (and logged once).
std::shared_ptr<const Definition> definitionOf(const std::string& plistFile) {
  const std::string path = ImageCache::get().resolve(plistFile);
  // The new entry starts out null and is filled in only after a successful load. Both an
  // unacceptable name and a failed load leave it null, which is how later calls learn of the
  // failure.
  auto [it, first] = definitions().try_emplace(path);
  if (!first) return it->second;
  PropertyList pl;
  std::string error = assetNameRefusal(plistFile);
  if (!error.empty() || !pl.load(path, error)) {
    log("particle file %s could not be loaded: %s", printableName(plistFile).c_str(),
        printableName(error).c_str());
    return nullptr;
  }
  auto definition = std::make_shared<Definition>();
  definition->config = configure(pl);
  definition->embeddedImage = pl.text("textureImageData");
  definition->imageFile = pl.text("textureFileName");
  it->second = definition;
  return definition;
}

// The Step fields are changes per second, fixed at spawn, and life is the seconds left. Velocity,
// radial and tangential are set only outside radius mode.
struct Particle {
  Vec2 pos;  // emitter space
  Vec2 velocity;
  float radial = 0, tangential = 0;
  float angle = 0, spin = 0, radius = 0, radiusStep = 0;  // radius mode, radians
  Colour4F colour, colourStep;
  float size = 0, sizeStep = 0;
  float rotation = 0, rotationStep = 0;
  float life = 0;
};

// Each emitter draws from its own generator: the game's random source stays untouched.
uint32_t nextSeed() {
  // Seeds are consecutive, so a run that creates its emitters in the same order gives each the
  // same seed again.
  static uint32_t seed = 0x2545f491u;
  return seed++;
}

}  // namespace

struct Emitter::State {
  std::string file;
  std::shared_ptr<const Definition> definition = emptyDefinition();
  const Config& config() const { return definition->config; }
  Texture* texture = nullptr;
  std::vector<Particle> particles;
  std::vector<Vertex> vertices;  // reused every draw
  std::mt19937 rng{nextSeed()};
  std::uniform_real_distribution<float> unit{-1.0f, 1.0f};
  double elapsed = 0;
  // Particles owed but not yet spawned; the fraction carries over to the next update.
  double emitCounter = 0;
  bool emitting = true;
  bool inert = false;

  // Gives back the reference create took with retain. The texture is null when the file named no
  // image or none could be had.
  ~State() {
    if (texture) texture->release();
  }
  // A base of 10 with variance 3 gives 7 to 13. Each call advances the generator, so adding or
  // reordering calls changes every later draw.
  float vary(float base, float variance) { return base + variance * unit(rng); }
  float varyColour(float base, float variance) {
    return std::clamp(vary(base, variance), 0.0f, 1.0f);
  }
  void emit();
  void step(Particle& p, float dt) const;
};

// Does not check the pool limit; update does so before each call.
void Emitter::State::emit() {
  const Config& c = config();
  Particle p;
  p.life = vary(c.life, c.lifeVar);
  // A large variance can draw a life of zero or less. Leaving here keeps the divisions by p.life
  // below valid.
  if (p.life <= 0) return;
  // Has no visible effect in radius mode, where step replaces the position before the first draw.
  p.pos = {c.spawnVar.x * unit(rng), c.spawnVar.y * unit(rng)};
  const Colour4F start{varyColour(c.start.r, c.startVar.r), varyColour(c.start.g, c.startVar.g),
                       varyColour(c.start.b, c.startVar.b), varyColour(c.start.a, c.startVar.a)};
  const Colour4F end{varyColour(c.end.r, c.endVar.r), varyColour(c.end.g, c.endVar.g),
                     varyColour(c.end.b, c.endVar.b), varyColour(c.end.a, c.endVar.a)};
  p.colour = start;
  // From 1 to 0 over 2 s is -0.5 per second.
  p.colourStep = {(end.r - start.r) / p.life, (end.g - start.g) / p.life,
                  (end.b - start.b) / p.life, (end.a - start.a) / p.life};
  p.size = std::max(0.0f, vary(c.startSize, c.startSizeVar));
  const float endSize = c.endSize == -1 ? p.size : std::max(0.0f, vary(c.endSize, c.endSizeVar));
  p.sizeStep = (endSize - p.size) / p.life;
  p.rotation = vary(c.rotStart, c.rotStartVar);
  p.rotationStep = (vary(c.rotEnd, c.rotEndVar) - p.rotation) / p.life;
  const float direction = radians(vary(c.angle, c.angleVar));
  if (c.radiusMode) {
    p.angle = direction;
    p.spin = radians(vary(c.spin, c.spinVar));
    p.radius = vary(c.maxRadius, c.maxRadiusVar);
    // From radius 100 to 20 over 4 s is -20 per second.
    p.radiusStep = (vary(c.minRadius, c.minRadiusVar) - p.radius) / p.life;
  } else {
    const float speed = vary(c.speed, c.speedVar);
    p.velocity = {std::cos(direction) * speed, std::sin(direction) * speed};
    p.radial = vary(c.radial, c.radialVar);
    p.tangential = vary(c.tangential, c.tangentialVar);
  }
  particles.push_back(p);
}

void Emitter::State::step(Particle& p, float dt) const {
  const Config& c = config();
  if (c.radiusMode) {
    p.angle += p.spin * dt;
    p.radius += p.radiusStep * dt;
    p.pos = {std::cos(p.angle) * p.radius, std::sin(p.angle) * p.radius};
  } else {
    Vec2 radial;
    const float len = std::sqrt(p.pos.x * p.pos.x + p.pos.y * p.pos.y);
    // At the emitter's origin there is no outward direction, and dividing by the length would
    // fail.
    if (len > 0) radial = p.pos * (1 / len);
    const Vec2 tangential{-radial.y, radial.x};
    const Vec2 accel = radial * p.radial + tangential * p.tangential + c.gravity;
    // Velocity changes first, so the move already uses the new value; swapping the two lines
    // alters every path.
    p.velocity += accel * dt;
    p.pos += p.velocity * dt;
  }
  p.colour.r += p.colourStep.r * dt;
  p.colour.g += p.colourStep.g * dt;
  p.colour.b += p.colourStep.b * dt;
  p.colour.a += p.colourStep.a * dt;
  // Rounding could carry a shrinking size just below zero, which would flip the quad. Colours are
  // left unclamped here because draw clamps them.
  p.size = std::max(0.0f, p.size + p.sizeStep * dt);
  p.rotation += p.rotationStep * dt;
}

void Emitter::forgetDefinitions() {
  // Live emitters share ownership of their definitions and carry on. The next create reads its
  // file again, even one that failed before.
  definitions().clear();
}

Emitter* Emitter::create(const std::string& plistFile) {
  std::shared_ptr<const Definition> definition = definitionOf(plistFile);
  if (!definition) {
    Trace::get().add("particle", "null " + plistFile);
    return nullptr;
  }
  Emitter* emitter = make<Emitter>();
  State& s = *emitter->state_;
  s.file = plistFile;
  s.definition = std::move(definition);
  // update never lets the pool exceed maxParticles, so push_back does not reallocate during play.
  s.particles.reserve(size_t(s.config().maxParticles));
  // The image the file carries inline comes first; otherwise it sits beside the file.
  const std::string& embedded = s.definition->embeddedImage;
  const std::string& image = s.definition->imageFile;
  // For "fx/fire.plist" an image "spark.png" becomes "fx/spark.png"; without a slash the image
  // name is used as it is.
  const size_t slash = plistFile.find_last_of('/');
  if (!embedded.empty())
    s.texture = ImageCache::get().addEmbeddedImage(plistFile + " (textureImageData)", embedded);
  else if (!image.empty())
    s.texture = ImageCache::get().addImage(
        slash == std::string::npos ? image : plistFile.substr(0, slash + 1) + image);
  if (s.texture) s.texture->retain();
  Trace::get().add("particle", "create " + plistFile);
  return emitter;
}

Emitter::Emitter() : state_(std::make_unique<State>()) {}

// Defaulted here, where State is complete, as the unique_ptr needs to delete it.
Emitter::~Emitter() = default;

bool Emitter::isInert() const {
  return state_->inert;
}

size_t Emitter::liveParticles() const {
  return state_->particles.size();
}

// A finished emitter that enters again gets no timer, so the burst does not replay.
void Emitter::onEnter() {
  Node::onEnter();
  if (!state_->inert)
    scheduleKeyed(
        kTimer, [this](float dt) { update(dt); }, 0, false);
}

void Emitter::update(float dt) {
  State& s = *state_;
  if (s.inert) return;
  const Config& c = s.config();
  if (s.emitting) {
    // At 50 per second a tick of 0.03 s adds 1.5: one particle is spawned and 0.5 is kept.
    s.emitCounter += dt * c.rate;
    while (s.emitCounter >= 1 && int(s.particles.size()) < c.maxParticles) {
      s.emit();
      // Counts down even when emit added nothing, so the loop ends.
      s.emitCounter -= 1;
    }
    // A full pool does not bank particles for later.
    s.emitCounter = std::min(s.emitCounter, 1.0);
    s.elapsed += dt;
    // Checked after spawning, so a duration of 0 still emits during one update.
    if (c.duration >= 0 && s.elapsed >= c.duration) s.emitting = false;
  }
  // A dead particle is overwritten by the last one, which has not been aged yet, so i stays put.
  // This makes removal cheap but changes the drawing order. Particles spawned this tick are aged
  // by the full dt as well.
  for (size_t i = 0; i < s.particles.size();) {
    Particle& p = s.particles[i];
    p.life -= dt;
    if (p.life <= 0) {
      p = s.particles.back();
      s.particles.pop_back();
      continue;
    }
    s.step(p, dt);
    ++i;
  }
  if (!s.emitting && s.particles.empty()) {
    s.inert = true;
    unscheduleKeyed(kTimer);
    Trace::get().add("particle", "inert " + s.file);
  }
}

void Emitter::draw(Renderer& r, const Affine& nodeToView) {
  State& s = *state_;
  if (s.inert || !s.texture || s.particles.empty()) return;
  s.vertices.clear();
  for (const Particle& p : s.particles) {
    const float a = std::clamp(p.colour.a, 0.0f, 1.0f);
    // Colour is multiplied by alpha: full red at alpha 0.5 is stored as 128.
    auto byte = [a](float v) { return uint8_t(std::lround(std::clamp(v, 0.0f, 1.0f) * a * 255)); };
    const Colour4B colour{byte(p.colour.r), byte(p.colour.g), byte(p.colour.b),
                          uint8_t(std::lround(a * 255))};
    // Positive rotation turns clockwise on screen, as for nodes.
    const float h = p.size / 2, rad = radians(p.rotation);
    // The half size is folded into sine and cosine, so corners are given as plus or minus 1. At 90
    // degrees the top right corner (1, 1) lands at (h, -h), the bottom right.
    const float cs = std::cos(rad) * h, sn = std::sin(rad) * h;
    auto corner = [&](float x, float y, float u, float v) {
      const Vec2 local{p.pos.x + cs * x + sn * y, p.pos.y - sn * x + cs * y};
      return Vertex{nodeToView.apply(local), colour, {u, v}};
    };
    const Vertex bl = corner(-1, -1, 0, 1), br = corner(1, -1, 1, 1), tr = corner(1, 1, 1, 0),
                 tl = corner(-1, 1, 0, 0);
    // Two triangles sharing the bl to tr diagonal, six vertices per particle.
    s.vertices.insert(s.vertices.end(), {bl, br, tr, bl, tr, tl});
  }
  r.drawTriangles(s.texture, s.vertices, s.config().blend);
}

}  // namespace eng
