#pragma once
// Measures of a rendered sample, for tests that check what a sound is like rather than its
// exact values: where its energy lies in frequency, how loud it is over time, how bright a
// stretch of it is. Levels are relative to full scale (32768).
#include <algorithm>
#include <cmath>
#include <complex>
#include <cstddef>
#include <cstdint>
#include <vector>

using TSamples = std::vector<int16_t>;

constexpr double MeasureRate = 44100.0;

// The power |X(k)|^2 of samples [from, from + count), zero-padded to a power of two
// (an iterative radix-2 transform), for k = 0 to N/2, and the width of one bin.
struct TSpectrum {
  std::vector<double> Power;
  double BinHz = 0;

  double Total() const { return Between(0, MeasureRate); }
  // Energy of the bins from lowHz (included) to highHz (excluded).
  double Between(double lowHz, double highHz) const {
    double sum = 0;
    for (std::size_t k = 0; k < Power.size(); ++k)
      if (k * BinHz >= lowHz && k * BinHz < highHz) sum += Power[k];
    return sum;
  }
  double Fraction(double lowHz, double highHz) const { return Between(lowHz, highHz) / Total(); }
  // The power-weighted mean frequency, DC left out.
  double Centroid() const {
    double weighted = 0, sum = 0;
    for (std::size_t k = 1; k < Power.size(); ++k) {
      weighted += Power[k] * k * BinHz;
      sum += Power[k];
    }
    return sum > 0 ? weighted / sum : 0;
  }
  // The share of the energy (DC left out) farther than tolerance from every multiple of pitch.
  double InharmonicFraction(double pitch, double toleranceHz) const {
    double away = 0, sum = 0;
    for (std::size_t k = 1; k < Power.size(); ++k) {
      const double hz = k * BinHz;
      sum += Power[k];
      if (std::abs(hz - std::round(hz / pitch) * pitch) > toleranceHz) away += Power[k];
    }
    return sum > 0 ? away / sum : 0;
  }
};

inline TSpectrum SpectrumOf(const TSamples& samples, std::size_t from, std::size_t count) {
  from = std::min(from, samples.size());
  count = std::min(count, samples.size() - from);
  std::size_t n = 1;
  while (n < count) n <<= 1;
  std::vector<std::complex<double>> x(n);
  for (std::size_t i = 0; i < count; ++i) x[i] = samples[from + i];
  for (std::size_t i = 1, j = 0; i < n; ++i) {
    std::size_t bit = n >> 1;
    for (; j & bit; bit >>= 1) j ^= bit;
    j ^= bit;
    if (i < j) std::swap(x[i], x[j]);
  }
  for (std::size_t length = 2; length <= n; length <<= 1) {
    const double angle = -2 * M_PI / static_cast<double>(length);
    const std::complex<double> unit(std::cos(angle), std::sin(angle));
    for (std::size_t start = 0; start < n; start += length) {
      std::complex<double> w(1);
      for (std::size_t j = 0; j < length / 2; ++j) {
        const auto even = x[start + j], odd = x[start + j + length / 2] * w;
        x[start + j] = even + odd;
        x[start + j + length / 2] = even - odd;
        w *= unit;
      }
    }
  }
  TSpectrum spectrum;
  spectrum.BinHz = MeasureRate / static_cast<double>(n);
  for (std::size_t k = 0; k <= n / 2; ++k) spectrum.Power.push_back(std::norm(x[k]));
  return spectrum;
}

inline TSpectrum SpectrumOf(const TSamples& samples) { return SpectrumOf(samples, 0, samples.size()); }

// The spectrum of the stretch of 2048 samples (46 ms) starting at a time.
inline TSpectrum StretchAt(const TSamples& samples, double seconds) {
  return SpectrumOf(samples, static_cast<std::size_t>(seconds * MeasureRate), 2048);
}

// Loudness over time: the RMS of each 10 ms window, relative to full scale.
class TLevels {
 public:
  static constexpr std::size_t Window = 441;

  explicit TLevels(const TSamples& samples) {
    for (std::size_t at = 0; at + Window <= samples.size(); at += Window) {
      double sum = 0;
      for (std::size_t i = at; i < at + Window; ++i) sum += double(samples[i]) * samples[i];
      levels_.push_back(std::sqrt(sum / Window) / 32768.0);
    }
  }
  double Loudest() const { return levels_.empty() ? 0 : *std::max_element(levels_.begin(), levels_.end()); }
  // The level of the window that holds a time, in decibels below the loudest window.
  double DecibelsAt(double seconds) const {
    const auto index = std::min(levels_.size() - 1, static_cast<std::size_t>(seconds * 100));
    return Decibels(levels_[index]);
  }
  // The highest level from a time to the end, in decibels below the loudest window.
  double LoudestFrom(double seconds) const {
    double loudest = 0;
    for (std::size_t i = static_cast<std::size_t>(seconds * 100); i < levels_.size(); ++i)
      loudest = std::max(loudest, levels_[i]);
    return Decibels(loudest);
  }
  // The loudest window over the first stretch, in decibels below the loudest window.
  double LoudestUntil(double seconds) const {
    double loudest = 0;
    for (std::size_t i = 0; i < levels_.size() && i < static_cast<std::size_t>(seconds * 100); ++i)
      loudest = std::max(loudest, levels_[i]);
    return Decibels(loudest);
  }
  double Seconds() const { return static_cast<double>(levels_.size()) / 100; }

 private:
  double Decibels(double level) const { return level > 0 ? 20 * std::log10(level / Loudest()) : -1000; }
  std::vector<double> levels_;
};

// The share of samples at the clipping limits.
inline double ClippedFraction(const TSamples& samples) {
  const auto clipped = std::count_if(samples.begin(), samples.end(), [](int16_t s) { return s >= 32766 || s <= -32766; });
  return samples.empty() ? 0 : static_cast<double>(clipped) / static_cast<double>(samples.size());
}
