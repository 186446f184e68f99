/*
 * Clamps the engine's sample count to the buffer it holds, then hands that many samples to the
 * writer of the chosen format.
 */
#include "files/SampleFile.h"

#include <algorithm>
#include <span>

#include "files/WavExport.h"
#include "files/XIExport.h"

void SaveSampleFile(const TEngine& engine, const std::string& FileName, TSampleFormat format) {
  // A negative SampleCount gives 0 samples and a count beyond the buffer gives the whole buffer:
  // -3 writes none.
  const std::size_t count =
      std::min(static_cast<std::size_t>(std::max(engine.SampleCount, 0)), engine.SampleBuffer.size());
  const std::span<const int16_t> samples(engine.SampleBuffer.data(), count);
  switch (format) {
    case TSampleFormat::Wav: SaveWavFile(FileName, samples, engine.SampleRate); break;
    case TSampleFormat::XI: SaveXIFile(FileName, samples, engine.Instrument.InstrName); break;
    case TSampleFormat::Raw: SaveRawFile(FileName, samples); break;
  }
}
