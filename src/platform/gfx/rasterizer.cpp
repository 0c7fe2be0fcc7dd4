/*
 * Draws textured triangle strips into a software surface, using one texture stage's colour and
 * alpha operations and optional alpha blending over the target. DrawTriangleStrip picks a path for
 * each strip. A two-triangle strip that forms a one-colour, axis-aligned quad is drawn row by row
 * through a span function. One that forms a parallelogram goes through the same pixel operations
 * with affine texture steps. Anything else, or a parallelogram that path declines, goes to
 * DrawTriangle, which runs ShadePixel for every covered pixel. Span functions are template
 * instances chosen at run time from texture format, target format and a Mode that ChooseMode
 * derives from the stage. Texel positions walk in 32.32 fixed point, and wrap addressing is used
 * only when a span can leave the texture.
 */
#include "platform/gfx/rasterizer.h"

#include "platform/gfx/pixel_math.h"

#include <algorithm>
#include <cmath>
#include <type_traits>

#include <emmintrin.h>

namespace platform::gfx {

namespace {

// ---- texel and target formats -------------------------------------------

struct TexArgb32 {
    using T = std::uint32_t;
    static std::uint32_t Argb(T t) { return t; }
};
struct TexXrgb32 {
    using T = std::uint32_t;
    // X8R8G8B8 texels read as opaque whatever their top byte holds.
    static std::uint32_t Argb(T t) { return t | 0xFF000000u; }
};
struct TexArgb1555 {
    using T = std::uint16_t;
    // 16-bit texels widen through the shared Expand5/Expand6 formulas of pixel_format.h.
    static std::uint32_t Argb(T t) { return UnpackArgb(PixelFormat::A1R5G5B5, t); }
};
struct TexRgb565 {
    using T = std::uint16_t;
    static std::uint32_t Argb(T t) { return UnpackArgb(PixelFormat::R5G6B5, t); }
};

// Target adapters: Pack turns an ARGB colour into a stored pixel, Argb reads a stored pixel back
// for blending, and F names the format for PackArgb/UnpackArgb.
struct DstArgb32 {
    using T = std::uint32_t;
    static constexpr PixelFormat F = PixelFormat::A8R8G8B8;
    static T Pack(std::uint32_t c) { return c; }
    static std::uint32_t Argb(T d) { return d; }
};
struct DstXrgb32 {
    using T = std::uint32_t;
    static constexpr PixelFormat F = PixelFormat::X8R8G8B8;
    // The top byte is stored as 0xFF and read back as 0xFF, so a later blend always sees this
    // target as opaque.
    static T Pack(std::uint32_t c) { return c | 0xFF000000u; }
    static std::uint32_t Argb(T d) { return d | 0xFF000000u; }
};
struct DstArgb1555 {
    using T = std::uint16_t;
    static constexpr PixelFormat F = PixelFormat::A1R5G5B5;
    // PackArgb cuts each channel to its top bits and sets the alpha bit for alpha 128 or more.
    static T Pack(std::uint32_t c) { return static_cast<T>(PackArgb(F, c)); }
    static std::uint32_t Argb(T d) { return UnpackArgb(F, d); }
};
struct DstRgb565 {
    using T = std::uint16_t;
    static constexpr PixelFormat F = PixelFormat::R5G6B5;
    static T Pack(std::uint32_t c) { return static_cast<T>(PackArgb(F, c)); }
    static std::uint32_t Argb(T d) { return UnpackArgb(F, d); }
};

// ---- stage operations ----------------------------------------------------

std::uint32_t Clamp255(int v) { return static_cast<std::uint32_t>(v < 0 ? 0 : (v > 255 ? 255 : v)); }

// One texture operation on one 8-bit channel: a and b are the two arguments' channel, and the
// three alphas feed the blend operations. Results stay in 0..255; Modulate2x of 200 and 200 gives
// Div255(80000) = 314, which is cut to 255.
std::uint32_t OpChannel(TextureOp op, std::uint32_t a, std::uint32_t b, std::uint32_t diffuseA,
                        std::uint32_t texA, std::uint32_t factorA)
{
    switch (op) {
    case TextureOp::SelectArg1: return a;
    case TextureOp::SelectArg2: return b;
    case TextureOp::Modulate: return Div255(a * b);
    case TextureOp::Modulate2x: return std::min<std::uint32_t>(255, Div255(a * b * 2));
    // The largest product is 255 * 255 * 4, exactly the top of Div255's exact range.
    case TextureOp::Modulate4x: return std::min<std::uint32_t>(255, Div255(a * b * 4));
    case TextureOp::Add: return std::min<std::uint32_t>(255, a + b);
    // The sum is taken before the bias, so 100 + 20 gives -8, clamped to 0.
    case TextureOp::AddSigned: return Clamp255(static_cast<int>(a + b) - 128);
    case TextureOp::AddSigned2x: return Clamp255(2 * (static_cast<int>(a + b) - 128));
    case TextureOp::Subtract: return a > b ? a - b : 0;
    // a + b - ab/255 never exceeds 255 for 8-bit inputs (255 and 255 give 255); the min is only a
    // bound.
    case TextureOp::AddSmooth: return std::min<std::uint32_t>(255, a + b - Div255(a * b));
    // BlendChannel weights a by the alpha and b by the rest: with alpha 255 the result is a, with
    // 0 it is b.
    case TextureOp::BlendDiffuseAlpha: return BlendChannel(a, b, diffuseA);
    case TextureOp::BlendTextureAlpha: return BlendChannel(a, b, texA);
    case TextureOp::BlendFactorAlpha: return BlendChannel(a, b, factorA);
    default: return a;
    }
}

// Returns the whole 32-bit colour; callers take a colour channel or shift out the alpha.
std::uint32_t ArgValue(TextureArg arg, std::uint32_t texel, std::uint32_t diffuse, std::uint32_t factor)
{
    switch (arg) {
    case TextureArg::Texture: return texel;
    case TextureArg::TFactor: return factor;
    default: return diffuse;  // the first stage's current colour is the diffuse colour
    }
}

// Whether the stage hands the texel through unchanged for this diffuse
// colour and factor (colour and alpha alike).
bool PassesTexel(TextureOp op, TextureArg a1, TextureArg a2, std::uint32_t diffuse, std::uint32_t factor,
                 std::uint32_t channelMask)
{
    // An argument counts as white when it is not the texture and every channel of the mask is 255,
    // e.g. diffuse 0x80FFFFFF for the colour mask 0x00FFFFFF.
    auto white = [&](TextureArg a) {
        const std::uint32_t v = a == TextureArg::TFactor ? factor : diffuse;
        return a != TextureArg::Texture && (v & channelMask) == channelMask;
    };
    switch (op) {
    case TextureOp::SelectArg1: return a1 == TextureArg::Texture;
    case TextureOp::SelectArg2: return a2 == TextureArg::Texture;
    case TextureOp::Modulate:
        // Div255(t * 255) == t for every t, so modulating by white hands the texel through.
        return (a1 == TextureArg::Texture && white(a2)) || (a2 == TextureArg::Texture && white(a1));
    // Other operations report false, which only sends the stage to a more general mode.
    default: return false;
    }
}

// The specialised pixel paths. Opaque copies the texel. Keyed copies or blends by texel alpha.
// Modulate multiplies by the diffuse colour. Factor mixes with the texture factor. General runs
// ShadePixel.
enum class Mode { Opaque, Keyed, Modulate, Factor, General };

// Arguments of one span call. They are filled once per quad; out and texRow are renewed per row,
// and the parallelogram also renews n, u and wrap.
struct SpanArgs {
    std::uint8_t* out;
    int n;
    const std::uint8_t* texRow;
    // The upper 32 bits are the texel column and the lower 32 the fraction: 2.5 is 0x2_80000000.
    std::int64_t u, du;  // texel column in 32.32 fixed point
    int texW;
    // Set when a column of the walk may fall outside 0..texW-1; each fetch is then reduced modulo
    // texW.
    bool wrap;
    const StageSetup* stage;
    std::uint32_t diffuse, factor;
    bool blend;
    bool modulateAlpha;  // Mode::Modulate: alpha is texture x diffuse too
};

// One texel in fixed point; a step of exactly this is a 1:1 copy.
constexpr std::int64_t FIX_ONE = std::int64_t{1} << 32;

// Remainder into 0..n-1 for negative i as well: Wrap(-1, 8) is 7 where % alone gives -1. n must be
// positive.
inline int Wrap(int i, int n)
{
    const int r = i % n;
    return r < 0 ? r + n : r;
}

// Writes one target pixel from one raw texel under mode M; the if constexpr chain compiles only
// the branch of M into each instance.
template <class Tex, class Dst, Mode M>
inline void PutPixel(typename Dst::T& d, typename Tex::T raw, const SpanArgs& a)
{
    if constexpr (M == Mode::Opaque) {
        // Opaque ignores the texel's alpha.
        d = Dst::Pack(Tex::Argb(raw) | 0xFF000000u);
    } else if constexpr (M == Mode::Keyed) {
        if constexpr (std::is_same_v<Tex, TexArgb1555> && std::is_same_v<Dst, DstArgb1555>) {
            // Same result as the branch below without unpacking: a 1555 texel's alpha is 0 or 255,
            // and repacking an expanded channel gives back its 5 bits.
            d = (raw & 0x8000u) ? raw : d;
        } else {
            const std::uint32_t c = Tex::Argb(raw);
            const std::uint32_t alpha = c >> 24;
            // Alpha 0 leaves the target pixel as it was.
            if (alpha == 255) d = Dst::Pack(c);
            else if (alpha != 0) d = Dst::Pack(BlendArgb(c, Dst::Argb(d)));
        }
    } else if constexpr (M == Mode::Modulate) {
        const std::uint32_t t = Tex::Argb(raw), f = a.diffuse;
        // With an alpha Modulate, alpha is texture times diffuse (255 and 128 give 128); with
        // SelectArg1 Texture it is the texture's alone.
        const std::uint32_t alpha = a.modulateAlpha ? Div255((t >> 24) * (f >> 24)) : t >> 24;
        // A fully transparent result leaves the pixel unread and unchanged.
        if (alpha == 0) return;
        const std::uint32_t c = (alpha << 24) | (Div255(((t >> 16) & 0xFF) * ((f >> 16) & 0xFF)) << 16) |
                                (Div255(((t >> 8) & 0xFF) * ((f >> 8) & 0xFF)) << 8) | Div255((t & 0xFF) * (f & 0xFF));
        d = Dst::Pack(alpha == 255 ? c : BlendArgb(c, Dst::Argb(d)));
    } else if constexpr (M == Mode::Factor) {
        // The texture mixed with the factor's colour by the factor's alpha;
        // alpha from the texture.
        const std::uint32_t t = Tex::Argb(raw), f = a.factor, fa = f >> 24;
        // The factor's alpha only sets the mix (255 keeps the texel colour, 0 gives the factor
        // colour); the pixel's alpha is the texture's.
        const std::uint32_t alpha = t >> 24;
        if (alpha == 0) return;
        const std::uint32_t c = (alpha << 24) | (BlendChannel((t >> 16) & 0xFF, (f >> 16) & 0xFF, fa) << 16) |
                                (BlendChannel((t >> 8) & 0xFF, (f >> 8) & 0xFF, fa) << 8) |
                                BlendChannel(t & 0xFF, f & 0xFF, fa);
        d = Dst::Pack(alpha == 255 ? c : BlendArgb(c, Dst::Argb(d)));
    } else {
        const std::uint32_t c = ShadePixel(*a.stage, Tex::Argb(raw), a.diffuse, a.factor);
        // Without blending, the shaded colour is stored as it is, its alpha included where the
        // target keeps alpha.
        if (!a.blend) {
            d = Dst::Pack(c);
            return;
        }
        const std::uint32_t alpha = c >> 24;
        if (alpha == 255) d = Dst::Pack(c);
        else if (alpha != 0) d = Dst::Pack(BlendArgb(c, Dst::Argb(d)));
    }
}

// Four texels of alpha 0 or 255 at a time (the usual sprite): a select.
// Returns how many pixels were done; it stops at the first group with a
// texel of another alpha, which the caller blends pixel by pixel.
template <class Dst>
int SelectBinaryAlpha32(std::uint32_t* out, const std::uint32_t* p, int n)
{
    const __m128i zero = _mm_setzero_si128(), full = _mm_set1_epi32(255);
    // For an X8R8G8B8 target the stored pixel gets the 0xFF top byte that Pack would give it.
    const __m128i opaque = _mm_set1_epi32(std::is_same_v<Dst, DstXrgb32> ? static_cast<int>(0xFF000000u) : 0);
    int i = 0;
    for (; i + 4 <= n; i += 4) {
        const __m128i t = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
        // The logical shift leaves each lane's alpha in 0..255.
        const __m128i alpha = _mm_srli_epi32(t, 24);
        const __m128i clear = _mm_cmpeq_epi32(alpha, zero);
        // movemask gives one bit per byte, so 0xFFFF means every lane's alpha is 0 or 255.
        // Otherwise the loop stops, and the caller's pixel loop takes over from this group.
        if (_mm_movemask_epi8(_mm_or_si128(clear, _mm_cmpeq_epi32(alpha, full))) != 0xFFFF) break;
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(out + i));
        // Lanes of alpha 0 keep the target pixel; the others take the texel.
        const __m128i r = _mm_or_si128(_mm_and_si128(clear, d), _mm_andnot_si128(clear, _mm_or_si128(t, opaque)));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), r);
    }
    // A multiple of 4: a 10-pixel span of binary alpha returns 8, and the caller does the last 2.
    return i;
}

// Eight A1R5G5B5 texels at a time: those with the alpha bit replace the pixel.
int SelectAlphaBit16(std::uint16_t* out, const std::uint16_t* p, int n)
{
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        const __m128i t = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
        // The arithmetic shift spreads the alpha bit over the lane: 0xFFFF to take the texel, 0 to
        // keep the target.
        const __m128i keep = _mm_srai_epi16(t, 15);
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(out + i));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_or_si128(_mm_and_si128(keep, t), _mm_andnot_si128(keep, d)));
    }
    return i;
}

// Draws one row of a span: out points at the first target pixel, texRow at the texture row, and u
// is the column of the first pixel.
template <class Tex, class Dst, Mode M>
void DrawSpan(const SpanArgs& a)
{
    auto* out = reinterpret_cast<typename Dst::T*>(a.out);
    const auto* tex = reinterpret_cast<const typename Tex::T*>(a.texRow);
    // With no wrap and a step of exactly one texel, texels are contiguous from the first column,
    // which lets the SSE2 selects take whole groups.
    if (!a.wrap && a.du == FIX_ONE) {
        const typename Tex::T* p = tex + (a.u >> 32);
        int done = 0;
        if constexpr (M == Mode::Keyed && std::is_same_v<Tex, TexArgb32> &&
                      (std::is_same_v<Dst, DstArgb32> || std::is_same_v<Dst, DstXrgb32>))
            done = SelectBinaryAlpha32<Dst>(out, p, a.n);
        if constexpr (M == Mode::Keyed && std::is_same_v<Tex, TexArgb1555> && std::is_same_v<Dst, DstArgb1555>)
            done = SelectAlphaBit16(out, p, a.n);
        for (int i = done; i < a.n; ++i) PutPixel<Tex, Dst, M>(out[i], p[i], a);
        return;
    }
    std::int64_t u = a.u;
    if (!a.wrap) {
        // The caller has checked that the first and last fixed-point columns lie in the texture,
        // and a constant step keeps every column between them.
        for (int i = 0; i < a.n; ++i, u += a.du) PutPixel<Tex, Dst, M>(out[i], tex[u >> 32], a);
        return;
    }
    // Each column is reduced modulo texW, so a mirrored or repeating walk reads inside the row.
    for (int i = 0; i < a.n; ++i, u += a.du)
        PutPixel<Tex, Dst, M>(out[i], tex[Wrap(static_cast<int>(u >> 32), a.texW)], a);
}

// A run of pixels along one row of an axis-aligned quad (the texture row is
// fixed) or of a turned one (both texture coordinates step).
template <class Tex, class Dst, Mode M>
struct RowSpan {
    using Args = SpanArgs;
    static void Draw(const SpanArgs& a) { DrawSpan<Tex, Dst, M>(a); }
};

// Span arguments plus the texture's rows, since along a turned row the texture row changes with
// every pixel.
struct AffineArgs {
    SpanArgs span;  // out, n, u, du, wrap and the colour state
    const std::uint8_t* texBits;
    int texPitch, texH;
    // dv is the row step per pixel along the screen row, like du for columns.
    std::int64_t v, dv;  // texel row in 32.32 fixed point
};

template <class Tex, class Dst, Mode M>
struct AffineSpan {
    using Args = AffineArgs;
    static void Draw(const AffineArgs& a)
    {
        auto* out = reinterpret_cast<typename Dst::T*>(a.span.out);
        std::int64_t u = a.span.u, v = a.v;
        for (int i = 0; i < a.span.n; ++i, u += a.span.du, v += a.dv) {
            // The shift floors, so a negative fixed position gives the column to its left.
            int x = static_cast<int>(u >> 32), y = static_cast<int>(v >> 32);
            // One flag covers both axes: it is set when either coordinate may leave the texture.
            if (a.span.wrap) {
                x = Wrap(x, a.span.texW);
                y = Wrap(y, a.texH);
            }
            const auto* row =
                reinterpret_cast<const typename Tex::T*>(a.texBits + static_cast<std::ptrdiff_t>(y) * a.texPitch);
            PutPixel<Tex, Dst, M>(out[i], row[x], a.span);
        }
    }
};

// The pointer type shared by all instances of span S. Every instance takes S's Args, which does
// not depend on formats or mode, so one instance can name it.
template <template <class, class, Mode> class S>
using SpanFnOf = void (*)(const typename S<TexArgb32, DstArgb32, Mode::Opaque>::Args&);

template <template <class, class, Mode> class S, class Tex, class Dst>
SpanFnOf<S> PickMode(Mode m)
{
    switch (m) {
    case Mode::Opaque: return &S<Tex, Dst, Mode::Opaque>::Draw;
    case Mode::Keyed: return &S<Tex, Dst, Mode::Keyed>::Draw;
    case Mode::Modulate: return &S<Tex, Dst, Mode::Modulate>::Draw;
    case Mode::Factor: return &S<Tex, Dst, Mode::Factor>::Draw;
    default: return &S<Tex, Dst, Mode::General>::Draw;
    }
}

template <template <class, class, Mode> class S, class Tex>
SpanFnOf<S> PickTarget(PixelFormat dst, Mode m)
{
    switch (dst) {
    case PixelFormat::A8R8G8B8: return PickMode<S, Tex, DstArgb32>(m);
    case PixelFormat::X8R8G8B8: return PickMode<S, Tex, DstXrgb32>(m);
    case PixelFormat::A1R5G5B5: return PickMode<S, Tex, DstArgb1555>(m);
    case PixelFormat::R5G6B5: return PickMode<S, Tex, DstRgb565>(m);
    default: return nullptr;
    }
}

// The instance for texture format, target format and mode. It is null when either format is I8,
// and callers then draw nothing.
template <template <class, class, Mode> class S>
SpanFnOf<S> PickSpan(PixelFormat tex, PixelFormat dst, Mode m)
{
    switch (tex) {
    case PixelFormat::A8R8G8B8: return PickTarget<S, TexArgb32>(dst, m);
    case PixelFormat::X8R8G8B8: return PickTarget<S, TexXrgb32>(dst, m);
    case PixelFormat::A1R5G5B5: return PickTarget<S, TexArgb1555>(dst, m);
    case PixelFormat::R5G6B5: return PickTarget<S, TexRgb565>(dst, m);
    default: return nullptr;
    }
}

// The texel fetched when no texture is bound: opaque white, so a stage that
// modulates its texture with the vertex colour gives the vertex colour.
const std::uint32_t NO_TEXTURE_TEXEL = 0xFFFFFFFFu;

struct TextureView {
    const std::uint8_t* bits;
    int width, height, pitch;
    PixelFormat format;
};

// A missing, empty or I8 texture reads as the single opaque white texel with pitch 4, so every
// path fetches without checks and wrap addressing maps any coordinate to it.
TextureView ViewOf(const Surface* tex)
{
    if (!tex || tex->Width() <= 0 || tex->Height() <= 0 || tex->Format() == PixelFormat::I8)
        return {reinterpret_cast<const std::uint8_t*>(&NO_TEXTURE_TEXEL), 1, 1, 4, PixelFormat::A8R8G8B8};
    return {tex->Bits(), tex->Width(), tex->Height(), tex->Pitch(), tex->Format()};
}

// Whether an operation reads argument which: Disable reads none, and a select reads only its own
// argument. BlendTextureAlpha reads the texture's alpha even when neither argument is the texture.
bool OpReads(TextureOp op, TextureArg a1, TextureArg a2, TextureArg which)
{
    switch (op) {
    case TextureOp::Disable: return false;
    case TextureOp::SelectArg1: return a1 == which;
    case TextureOp::SelectArg2: return a2 == which;
    case TextureOp::BlendTextureAlpha: return which == TextureArg::Texture || a1 == which || a2 == which;
    default: return a1 == which || a2 == which;
    }
}

// False means the stage's output depends only on diffuse and factor, so a one-colour quad has one
// colour throughout.
bool StageReadsTexture(const StageSetup& st)
{
    return OpReads(st.colorOp, st.colorArg1, st.colorArg2, TextureArg::Texture) ||
           OpReads(st.alphaOp, st.alphaArg1, st.alphaArg2, TextureArg::Texture);
}

// A quad whose stage reads no texture has one colour: filled row by row.
template <class Dst>
void SolidRows(Surface& target, int left, int top, int right, int bottom, std::uint32_t c, bool blend)
{
    const std::uint32_t alpha = c >> 24;
    // A blended colour of alpha 0 changes nothing.
    if (blend && alpha == 0) return;
    // An unblended or opaque colour is packed once and filled; other alphas are blended into each
    // existing pixel.
    const bool plain = !blend || alpha == 255;
    const typename Dst::T packed = Dst::Pack(c);
    for (int y = top; y < bottom; ++y) {
        typename Dst::T* out = target.Row<typename Dst::T>(y);
        if (plain) {
            std::fill(out + left, out + right, packed);
        } else {
            for (int x = left; x < right; ++x) out[x] = Dst::Pack(BlendArgb(c, Dst::Argb(out[x])));
        }
    }
}

void DrawSolid(Surface& target, int left, int top, int right, int bottom, std::uint32_t c, bool blend)
{
    switch (target.Format()) {
    case PixelFormat::A8R8G8B8: SolidRows<DstArgb32>(target, left, top, right, bottom, c, blend); break;
    case PixelFormat::X8R8G8B8: SolidRows<DstXrgb32>(target, left, top, right, bottom, c, blend); break;
    case PixelFormat::A1R5G5B5: SolidRows<DstArgb1555>(target, left, top, right, bottom, c, blend); break;
    case PixelFormat::R5G6B5: SolidRows<DstRgb565>(target, left, top, right, bottom, c, blend); break;
    default: break;
    }
}

// Matches the stage against the setups the specialised paths reproduce, trying the cheapest first;
// any other setup is General. The diffuse colour takes part because a white diffuse turns a
// Modulate into a plain pass of the texel.
Mode ChooseMode(const DrawState& s, std::uint32_t diffuse)
{
    const StageSetup& st = s.stage;
    const bool colorPass = PassesTexel(st.colorOp, st.colorArg1, st.colorArg2, diffuse, s.textureFactor, 0x00FFFFFFu);
    // The colour passes the texel and a disabled alpha gives 255, exactly what Opaque writes.
    if (colorPass && st.alphaOp == TextureOp::Disable) return Mode::Opaque;
    // With blending on and both colour and alpha passing the texel, the result is the texel
    // blended by its own alpha: Keyed.
    if (colorPass && s.alphaBlend &&
        PassesTexel(st.alphaOp, st.alphaArg1, st.alphaArg2, diffuse, s.textureFactor, 0xFF000000u))
        return Mode::Keyed;
    auto texDiffuse = [](TextureArg a1, TextureArg a2) {
        // Current in a single stage is the diffuse colour, as in ArgValue.
        auto isDiffuse = [](TextureArg a) { return a == TextureArg::Diffuse || a == TextureArg::Current; };
        return (a1 == TextureArg::Texture && isDiffuse(a2)) || (a2 == TextureArg::Texture && isDiffuse(a1));
    };
    const bool colorModulate = st.colorOp == TextureOp::Modulate && texDiffuse(st.colorArg1, st.colorArg2);
    const bool alphaTexture = st.alphaOp == TextureOp::SelectArg1 && st.alphaArg1 == TextureArg::Texture;
    const bool alphaModulate = st.alphaOp == TextureOp::Modulate && texDiffuse(st.alphaArg1, st.alphaArg2);
    // Colour texture times diffuse, with alpha either the texture's or texture times diffuse;
    // PutPixel tells the two apart by modulateAlpha.
    if (s.alphaBlend && colorModulate && (alphaTexture || alphaModulate)) return Mode::Modulate;
    const bool colorFactor = st.colorOp == TextureOp::BlendFactorAlpha && st.colorArg1 == TextureArg::Texture &&
                             st.colorArg2 == TextureArg::TFactor;
    // Colour BlendFactorAlpha(texture, factor) with the texture's alpha: Factor.
    if (s.alphaBlend && colorFactor && alphaTexture) return Mode::Factor;
    return Mode::General;
}

// Texel positions in 32.32 fixed point. A start is nudged up by 2^-20 of a
// texel so that a position meant to fall exactly on a texel edge (2/3 of
// 3/2, say) is not put just before it by the rounding of the float inputs;
// steps are rounded to nearest, so 640 of them drift far less than that.
constexpr double TEXEL_NUDGE = 1.0 / 1048576.0;
std::int64_t ToFixed(double v) { return static_cast<std::int64_t>(std::floor((v + TEXEL_NUDGE) * 4294967296.0)); }
// Rounded to nearest: 0.5 becomes 0x80000000.
std::int64_t StepToFixed(double v) { return std::llround(v * 4294967296.0); }

// Texture addressing wraps, so a position may be taken modulo the size; far
// positions (from damaged data) are brought near before they go into fixed
// point.
double WrapPosition(double v, int size)
{
    // A NaN or infinite position reads from texel 0.
    if (!std::isfinite(v)) return 0;
    // In-range positions skip fmod and keep their exact value.
    if (v >= 0 && v < size) return v;
    const double r = std::fmod(v, size);
    // fmod keeps the sign of v: -1.5 in a size of 8 gives -1.5, then 6.5.
    return r < 0 ? r + size : r;
}
// Sizes are at most MAX_TEXTURE_SIZE, so a step taken modulo the size keeps
// every span's sum of steps well inside 64 bits.
double WrapStep(double v, int size) { return std::isfinite(v) ? std::fmod(v, size) : 0; }

// First whole coordinate at or after v (pixel centres on whole numbers).
int CeilToInt(double v)
{
    // ceil of 1.2 is 2 and of 3.0 is 3. The result is held within ±1e9, so far or infinite
    // coordinates still give ints that the callers clamp to the target.
    const double c = std::ceil(v);
    if (c < -1e9) return -1000000000;
    if (c > 1e9) return 1000000000;
    return static_cast<int>(c);
}

// True for a strip whose vertices 0 and 1 share x, 2 and 3 share x, 0 and 2 share y and 1 and 3
// share y, with texture coordinates varying the same way, one colour and non-zero width and
// height. u then depends only on x and v only on y.
bool IsAlignedQuad(const Vertex* v)
{
    return v[0].x == v[1].x && v[2].x == v[3].x && v[0].y == v[2].y && v[1].y == v[3].y && v[0].u == v[1].u &&
           v[2].u == v[3].u && v[0].v == v[2].v && v[1].v == v[3].v && v[0].color == v[1].color &&
           v[0].color == v[2].color && v[0].color == v[3].color && v[0].x != v[2].x && v[0].y != v[1].y;
}

// Covers pixel centres from ceil of the lower edge up to ceil of the upper, exclusive, so quads
// sharing an edge never both draw it: x from 10.5 to 20.5 covers columns 11..20.
void DrawAlignedQuad(const DrawState& s, const Vertex* v)
{
    Surface& target = *s.target;
    const TextureView tex = ViewOf(s.texture);
    const double x0 = v[0].x, x1 = v[2].x, y0 = v[0].y, y1 = v[1].y;
    const int left = std::max(CeilToInt(std::min(x0, x1)), 0);
    const int right = std::min(CeilToInt(std::max(x0, x1)), target.Width());
    const int top = std::max(CeilToInt(std::min(y0, y1)), 0);
    const int bottom = std::min(CeilToInt(std::max(y0, y1)), target.Height());
    if (left >= right || top >= bottom) return;
    if (!StageReadsTexture(s.stage)) {
        // A stage that reads no texture gives one colour, computed once with the white texel.
        DrawSolid(target, left, top, right, bottom, ShadePixel(s.stage, NO_TEXTURE_TEXEL, v[0].color, s.textureFactor),
                  s.alphaBlend);
        return;
    }

    // Texture coordinates become texel units.
    const double uL = static_cast<double>(v[0].u) * tex.width, uR = static_cast<double>(v[2].u) * tex.width;
    const double vT = static_cast<double>(v[0].v) * tex.height, vB = static_cast<double>(v[1].v) * tex.height;
    // Texels per screen pixel, negative for a mirrored quad: a 320-pixel-wide quad over u 0..1 of
    // a 160-texel texture gives 0.5.
    const double dudx = (uR - uL) / (x1 - x0), dvdy = (vB - vT) / (y1 - y0);

    SpanArgs a{};
    a.n = right - left;
    // The position at the first covered centre: with x0 = 10.5 and left = 11 it is uL + 0.5 *
    // dudx. uEnd is the last centre's position.
    const double uFirst = uL + (left - x0) * dudx, uEnd = uFirst + (a.n - 1) * dudx;
    // Wrap is needed when the first or last sampled position leaves [0, width).
    a.wrap = !(uFirst >= 0 && uFirst < tex.width && uEnd >= 0 && uEnd < tex.width);
    // When wrapping, position and step are reduced modulo the width, so the fixed-point sum stays
    // small.
    a.u = ToFixed(a.wrap ? WrapPosition(uFirst, tex.width) : uFirst);
    a.du = StepToFixed(a.wrap ? WrapStep(dudx, tex.width) : dudx);
    a.texW = tex.width;
    if (!a.wrap) {
        // The fixed-point walk must stay inside the texture too.
        const std::int64_t uLast = a.u + a.du * (a.n - 1);
        // The nudge and the rounded step can carry an end just inside the edge, such as
        // 159.9999999 of 160, onto the edge column itself; wrap then covers it.
        a.wrap = (a.u >> 32) < 0 || (a.u >> 32) >= tex.width || (uLast >> 32) < 0 || (uLast >> 32) >= tex.width;
    }
    a.stage = &s.stage;
    a.diffuse = v[0].color;
    a.factor = s.textureFactor;
    a.blend = s.alphaBlend;
    // Only read in Modulate mode.
    a.modulateAlpha = s.stage.alphaOp == TextureOp::Modulate;
    // One mode for the whole quad, since all four vertices share one colour.
    const auto fn = PickSpan<RowSpan>(tex.format, target.Format(), ChooseMode(s, v[0].color));
    if (!fn) return;
    const int bpp = BytesPerPixel(target.Format());
    // The same test for rows, once for the whole quad: each target row reads a single texture row.
    const double vFirst = vT + (top - y0) * dvdy, vEnd = vFirst + (bottom - 1 - top) * dvdy;
    bool wrapV = !(vFirst >= 0 && vFirst < tex.height && vEnd >= 0 && vEnd < tex.height);
    std::int64_t vFix = ToFixed(wrapV ? WrapPosition(vFirst, tex.height) : vFirst);
    const std::int64_t dv = StepToFixed(wrapV ? WrapStep(dvdy, tex.height) : dvdy);
    const std::int64_t vLast = vFix + dv * (bottom - 1 - top);
    wrapV = wrapV || (vFix >> 32) < 0 || (vFix >> 32) >= tex.height || (vLast >> 32) < 0 || (vLast >> 32) >= tex.height;
    for (int y = top; y < bottom; ++y, vFix += dv) {
        int row = static_cast<int>(vFix >> 32);
        if (wrapV) row = Wrap(row, tex.height);
        // The texture row of this target row; the target pointer starts at column left.
        a.texRow = tex.bits + static_cast<std::ptrdiff_t>(row) * tex.pitch;
        a.out = target.Row<std::uint8_t>(y) + static_cast<std::ptrdiff_t>(left) * bpp;
        fn(a);
    }
}

// One texel with wrap addressing on both axes, as ARGB. The view is never I8, so the texel is 2 or
// 4 bytes.
std::uint32_t ReadTexel(const TextureView& t, int x, int y)
{
    const std::uint8_t* row = t.bits + static_cast<std::ptrdiff_t>(Wrap(y, t.height)) * t.pitch;
    x = Wrap(x, t.width);
    if (BytesPerPixel(t.format) == 2) return UnpackArgb(t.format, reinterpret_cast<const std::uint16_t*>(row)[x]);
    return UnpackArgb(t.format, reinterpret_cast<const std::uint32_t*>(row)[x]);
}

// Each channel, alpha included, is weighted by the barycentric weights, rounded and clamped:
// weights 0.5, 0.5, 0 over alphas 255 and 0 give lround(127.5) = 128.
std::uint32_t LerpColor(const Vertex& a, const Vertex& b, const Vertex& c, double wa, double wb, double wc)
{
    std::uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const double v = ((a.color >> shift) & 0xFF) * wa + ((b.color >> shift) & 0xFF) * wb +
                         ((c.color >> shift) & 0xFF) * wc;
        out |= Clamp255(static_cast<int>(std::lround(v))) << shift;
    }
    return out;
}

// Top-left rule: a centre exactly on an edge belongs to the triangle only
// for a top edge (horizontal, the triangle below) or a left edge.
bool OwnsEdge(double ex, double ey) { return (ey == 0 && ex > 0) || ey < 0; }

// Tests every pixel centre of the bounding box against the three edges. Each covered pixel gets
// affine barycentric u and v, a wrapped texel, an interpolated diffuse colour and a full
// ShadePixel, then is blended if blending is on.
void DrawTriangle(const DrawState& s, const Vertex& p0, const Vertex& p1, const Vertex& q2)
{
    Surface& target = *s.target;
    const Vertex* v0 = &p0;
    const Vertex* v1 = &p1;
    const Vertex* v2 = &q2;
    // Twice the signed area, as the cross product of two edges.
    double area = (v1->x - v0->x) * static_cast<double>(v2->y - v0->y) -
                  (v1->y - v0->y) * static_cast<double>(v2->x - v0->x);
    // A degenerate or overflowing triangle draws nothing.
    if (area == 0 || !std::isfinite(area)) return;
    if (area < 0) {  // no culling: turn every triangle clockwise in screen space
        std::swap(v1, v2);
        area = -area;
    }
    const double minX = std::min({v0->x, v1->x, v2->x}), maxX = std::max({v0->x, v1->x, v2->x});
    const double minY = std::min({v0->y, v1->y, v2->y}), maxY = std::max({v0->y, v1->y, v2->y});
    // The box includes the column at ceil(maxX), which the edge tests accept or reject.
    const int left = std::max(CeilToInt(minX), 0), right = std::min(CeilToInt(maxX) + 1, target.Width());
    const int top = std::max(CeilToInt(minY), 0), bottom = std::min(CeilToInt(maxY) + 1, target.Height());
    if (left >= right || top >= bottom) return;
    const TextureView tex = ViewOf(s.texture);
    const Vertex* vs[3] = {v0, v1, v2};
    bool owns[3];
    // owns[e] belongs to the edge facing vertex e (from e+1 to e+2) and is computed once per
    // triangle.
    for (int e = 0; e < 3; ++e) {
        const Vertex* a = vs[(e + 1) % 3];
        const Vertex* b = vs[(e + 2) % 3];
        owns[e] = OwnsEdge(b->x - a->x, b->y - a->y);
    }
    const int bpp = BytesPerPixel(target.Format());
    for (int y = top; y < bottom; ++y) {
        std::uint8_t* row = target.Row<std::uint8_t>(y);
        for (int x = left; x < right; ++x) {
            double w[3];
            bool inside = true;
            for (int e = 0; e < 3 && inside; ++e) {
                const Vertex* a = vs[(e + 1) % 3];
                const Vertex* b = vs[(e + 2) % 3];
                // The edge function is positive inside the clockwise triangle and proportional to
                // vertex e's barycentric weight. The loop stops at the first edge that rejects the
                // centre.
                w[e] = (b->x - a->x) * static_cast<double>(y - a->y) - (b->y - a->y) * static_cast<double>(x - a->x);
                // A centre exactly on an edge is drawn only by the triangle that owns the edge, so
                // a shared edge is drawn once.
                inside = w[e] > 0 || (w[e] == 0 && owns[e]);
            }
            if (!inside) continue;
            // The three w sum to area, so the weights sum to 1.
            const double b0 = w[0] / area, b1 = w[1] / area, b2 = w[2] / area;
            const double u = (v0->u * b0 + v1->u * b1 + v2->u * b2) * tex.width;
            const double vv = (v0->v * b0 + v1->v * b1 + v2->v * b2) * tex.height;
            // The wrapped position is floored, and ReadTexel wraps the integer index again.
            const std::uint32_t texel = ReadTexel(tex, static_cast<int>(std::floor(WrapPosition(u, tex.width))),
                                                  static_cast<int>(std::floor(WrapPosition(vv, tex.height))));
            const std::uint32_t diffuse = LerpColor(*v0, *v1, *v2, b0, b1, b2);
            std::uint32_t c = ShadePixel(s.stage, texel, diffuse, s.textureFactor);
            std::uint8_t* px = row + static_cast<std::ptrdiff_t>(x) * bpp;
            std::uint32_t d = bpp == 2 ? *reinterpret_cast<std::uint16_t*>(px) : *reinterpret_cast<std::uint32_t*>(px);
            // Without blending, the shaded alpha is stored as it is.
            if (s.alphaBlend) c = BlendArgb(c, UnpackArgb(target.Format(), d));
            // PackArgb cuts the colour to the target format's bits.
            d = PackArgb(target.Format(), c);
            if (bpp == 2) *reinterpret_cast<std::uint16_t*>(px) = static_cast<std::uint16_t>(d);
            else *reinterpret_cast<std::uint32_t*>(px) = d;
        }
    }
}

// A strip of two triangles that together make a parallelogram of one
// colour (a turned blit): the fourth corner is the second and third less
// the first, in position and texture coordinates, within rounding.
bool IsParallelogram(const Vertex* v)
{
    // Sums are taken in double; tolerances are 1/1024 pixel for position and 1/65536 for texture
    // coordinates.
    auto near = [](double a, double b, double tol) { return std::abs(a - b) <= tol; };
    constexpr double POSITION = 1.0 / 1024, TEXCOORD = 1.0 / 65536;
    return v[0].color == v[1].color && v[0].color == v[2].color && v[0].color == v[3].color &&
           near(v[3].x, static_cast<double>(v[1].x) + v[2].x - v[0].x, POSITION) &&
           near(v[3].y, static_cast<double>(v[1].y) + v[2].y - v[0].y, POSITION) &&
           near(v[3].u, static_cast<double>(v[1].u) + v[2].u - v[0].u, TEXCOORD) &&
           near(v[3].v, static_cast<double>(v[1].v) + v[2].v - v[0].v, TEXCOORD);
}

// The pixel centres of one row inside the polygon: each edge a -> b (turned
// clockwise on the screen) bounds x from one side; a centre on an edge
// belongs to it by the top-left rule, as for a triangle.
struct EdgeRow {
    double ax, ay, bx, by;
    bool owns;
};
// Intersects every edge's inside on row y into one run [left, right), clipped to 0..width-1; false
// when the row misses. On each edge the inside of a row is a ray in x, so a convex polygon gives
// one interval.
bool RowInside(const EdgeRow* edges, int count, int y, int width, int* left, int* right)
{
    long long lo = 0, hi = static_cast<long long>(width) - 1;
    for (int e = 0; e < count; ++e) {
        const EdgeRow& g = edges[e];
        // w(x) = (bx - ax)(y - ay) - (by - ay)(x - ax) = a x + c
        const double a = g.ay - g.by, c = (g.bx - g.ax) * (y - g.ay) + (g.by - g.ay) * g.ax;
        // A horizontal edge takes the whole row or none of it.
        if (a == 0) {
            if (!(c > 0 || (c == 0 && g.owns))) return false;
            continue;
        }
        // The x where w crosses 0.
        const double bound = -c / a;
        if (!std::isfinite(bound)) return false;
        // Clamping keeps the casts to long long defined for edges that are nearly horizontal.
        const double clamped = std::clamp(bound, -2e9, 2e9);
        if (a > 0) {
            // w grows with x, so x starts at the bound: bound 3.0 gives 3 for an owned edge and 4
            // otherwise; 3.4 gives 4 either way.
            lo = std::max<long long>(lo, g.owns ? static_cast<long long>(std::ceil(clamped))
                                                : static_cast<long long>(std::floor(clamped)) + 1);
        } else {
            // w falls with x, so x ends at the bound, mirroring the case above.
            hi = std::min<long long>(hi, g.owns ? static_cast<long long>(std::floor(clamped))
                                                : static_cast<long long>(std::ceil(clamped)) - 1);
        }
    }
    if (lo > hi) return false;
    *left = static_cast<int>(lo);
    *right = static_cast<int>(hi) + 1;
    return true;
}

// The parallelogram row by row with affine texture steps, through the same
// pixel operations as an axis-aligned quad.
bool DrawParallelogram(const DrawState& s, const Vertex* v)
{
    Surface& target = *s.target;
    const TextureView tex = ViewOf(s.texture);
    const double x0 = v[0].x, y0 = v[0].y;
    // Edge vectors from vertex 0 to vertices 1 and 2.
    const double ex1 = v[1].x - x0, ey1 = v[1].y - y0, ex2 = v[2].x - x0, ey2 = v[2].y - y0;
    const double det = ex1 * ey2 - ey1 * ex2;
    // false hands the strip to DrawTriangle: when the parallelogram is degenerate, when its stage
    // reads no texture, or when there is no span for the formats.
    if (det == 0 || !std::isfinite(det) || !StageReadsTexture(s.stage)) return false;
    const auto fn = PickSpan<AffineSpan>(tex.format, target.Format(), ChooseMode(s, v[0].color));
    if (!fn) return false;
    // Texel coordinates as linear functions of the screen position.
    const double du1 = (static_cast<double>(v[1].u) - v[0].u) * tex.width;
    const double du2 = (static_cast<double>(v[2].u) - v[0].u) * tex.width;
    const double dv1 = (static_cast<double>(v[1].v) - v[0].v) * tex.height;
    const double dv2 = (static_cast<double>(v[2].v) - v[0].v) * tex.height;
    // Cramer's rule on dudx * ex1 + dudy * ey1 = du1 and dudx * ex2 + dudy * ey2 = du2: the texel
    // gradients per screen pixel in x and y.
    const double dudx = (du1 * ey2 - du2 * ey1) / det, dudy = (du2 * ex1 - du1 * ex2) / det;
    const double dvdx = (dv1 * ey2 - dv2 * ey1) / det, dvdy = (dv2 * ex1 - dv1 * ex2) / det;
    const double u0 = static_cast<double>(v[0].u) * tex.width, vv0 = static_cast<double>(v[0].v) * tex.height;

    // Corners in order around: v0, v1, v3, v2, turned clockwise.
    const Vertex* ring[4] = {&v[0], &v[1], &v[3], &v[2]};
    // Shoelace sum of the ring. A negative sum means the ring runs the other way, and swapping
    // corners 1 and 3 reverses it to the orientation DrawTriangle uses, so each edge's inside has
    // w > 0.
    double area = 0;
    for (int i = 0; i < 4; ++i) {
        const Vertex* a = ring[i];
        const Vertex* b = ring[(i + 1) % 4];
        area += static_cast<double>(a->x) * b->y - static_cast<double>(b->x) * a->y;
    }
    if (area < 0) std::swap(ring[1], ring[3]);
    EdgeRow edges[4];
    double minY = ring[0]->y, maxY = ring[0]->y;
    for (int i = 0; i < 4; ++i) {
        const Vertex* a = ring[i];
        const Vertex* b = ring[(i + 1) % 4];
        // Edge ownership for centres on the edge, by the same top-left rule as the triangles.
        const bool bOwns = OwnsEdge(static_cast<double>(b->x) - a->x, static_cast<double>(b->y) - a->y);
        edges[i] = {a->x, a->y, b->x, b->y, bOwns};
        minY = std::min<double>(minY, a->y);
        maxY = std::max<double>(maxY, a->y);
    }
    // The rows from the highest to the lowest corner, inclusive of ceil(maxY), clipped to the
    // target.
    const int top = std::max(CeilToInt(minY), 0), bottom = std::min(CeilToInt(maxY) + 1, target.Height());

    AffineArgs a{};
    a.span.texW = tex.width;
    a.span.stage = &s.stage;
    a.span.diffuse = v[0].color;
    a.span.factor = s.textureFactor;
    a.span.blend = s.alphaBlend;
    a.span.modulateAlpha = s.stage.alphaOp == TextureOp::Modulate;
    a.texBits = tex.bits;
    a.texPitch = tex.pitch;
    a.texH = tex.height;
    // Along a row the steps are the x gradients, reduced modulo the texture size, since positions
    // are always taken in wrapped form.
    a.span.du = StepToFixed(WrapStep(dudx, tex.width));
    a.dv = StepToFixed(WrapStep(dvdx, tex.height));
    const int bpp = BytesPerPixel(target.Format());
    for (int y = top; y < bottom; ++y) {
        int left = 0, right = 0;
        // Rows that miss the parallelogram are skipped.
        if (!RowInside(edges, 4, y, target.Width(), &left, &right)) continue;
        a.span.n = right - left;
        // Each row's start is computed from the plane equations rather than stepped from the row
        // above, so rounding does not build up down the quad.
        const double uFirst = u0 + (left - x0) * dudx + (y - y0) * dudy;
        const double vFirst = vv0 + (left - x0) * dvdx + (y - y0) * dvdy;
        const double uEnd = uFirst + (a.span.n - 1) * dudx, vEnd = vFirst + (a.span.n - 1) * dvdx;
        // Wrap is needed when the first or last position on either axis leaves the texture.
        a.span.wrap = !(uFirst >= 0 && uFirst < tex.width && uEnd >= 0 && uEnd < tex.width && vFirst >= 0 &&
                        vFirst < tex.height && vEnd >= 0 && vEnd < tex.height);
        // WrapPosition leaves in-range positions unchanged, so it is applied either way.
        a.span.u = ToFixed(WrapPosition(uFirst, tex.width));
        a.v = ToFixed(WrapPosition(vFirst, tex.height));
        if (!a.span.wrap) {
            // The fixed-point walk must stay inside the texture too.
            const std::int64_t uLast = a.span.u + a.span.du * (a.span.n - 1), vLast = a.v + a.dv * (a.span.n - 1);
            a.span.wrap = (uLast >> 32) < 0 || (uLast >> 32) >= tex.width || (vLast >> 32) < 0 ||
                          (vLast >> 32) >= tex.height;
        }
        a.span.out = target.Row<std::uint8_t>(y) + static_cast<std::ptrdiff_t>(left) * bpp;
        fn(a);
    }
    // true once handled, even if no row covered a pixel.
    return true;
}

}  // namespace

// Evaluates the stage for one pixel: the colour operation per RGB channel and the alpha operation
// on the arguments' alphas. A disabled colour operation gives the diffuse colour, and a disabled
// alpha gives 255. Modulate of texture 0x80FF8000 with diffuse 0xFF808080 gives colour channels
// 128, 64 and 0.
std::uint32_t ShadePixel(const StageSetup& st, std::uint32_t texel, std::uint32_t diffuse, std::uint32_t factor)
{
    // The three alphas that the blend operations weight by.
    const std::uint32_t da = diffuse >> 24, ta = texel >> 24, fa = factor >> 24;
    std::uint32_t rgb;
    if (st.colorOp == TextureOp::Disable) {
        rgb = diffuse & 0x00FFFFFFu;
    } else {
        const std::uint32_t c1 = ArgValue(st.colorArg1, texel, diffuse, factor);
        const std::uint32_t c2 = ArgValue(st.colorArg2, texel, diffuse, factor);
        rgb = 0;
        for (int shift = 0; shift < 24; shift += 8)
            rgb |= OpChannel(st.colorOp, (c1 >> shift) & 0xFF, (c2 >> shift) & 0xFF, da, ta, fa) << shift;
    }
    std::uint32_t alpha;
    if (st.alphaOp == TextureOp::Disable) {
        alpha = 255;
    } else {
        const std::uint32_t a1 = ArgValue(st.alphaArg1, texel, diffuse, factor) >> 24;
        const std::uint32_t a2 = ArgValue(st.alphaArg2, texel, diffuse, factor) >> 24;
        alpha = OpChannel(st.alphaOp, a1, a2, da, ta, fa);
    }
    return (alpha << 24) | rgb;
}

// Source over destination by the source alpha, as used by every blended path here.
std::uint32_t BlendOver(std::uint32_t src, std::uint32_t dst) { return BlendArgb(src, dst); }

// v must hold primitiveCount + 2 vertices; triangle i uses v[i], v[i+1] and v[i+2], and none is
// culled.
void DrawTriangleStrip(const DrawState& state, const Vertex* v, int primitiveCount)
{
    if (!state.target || !v || primitiveCount <= 0) return;
    const PixelFormat f = state.target->Format();
    if (f == PixelFormat::I8) return;
    if (primitiveCount == 2 && IsAlignedQuad(v)) {
        DrawAlignedQuad(state, v);
        return;
    }
    // A parallelogram that DrawParallelogram declines falls through to the two triangles.
    if (primitiveCount == 2 && IsParallelogram(v) && DrawParallelogram(state, v)) return;
    for (int i = 0; i < primitiveCount; ++i) DrawTriangle(state, v[i], v[i + 1], v[i + 2]);
}

}  // namespace platform::gfx
