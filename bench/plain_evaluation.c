/* A plain C evaluation of a recorded project: the rules of the viewer's main
 * job (the EN 50160 ten-minute blocks and ten-second frequency slots with the
 * protocol's verdicts, then the dip and swell scan over the half-wave values)
 * written out record by record, with 128-KB reads and nothing else: no
 * threads, no lists, no working or event files. It shares no code with the
 * product; the record layouts are written out here again. It is the yardstick
 * the viewer's evaluation is measured against, and its verdicts and counts
 * are compared with the viewer's.
 *
 *     plain_evaluation PROJECT.hdr              the evaluation
 *     plain_evaluation --full-period PROJECT.hdr    dips of full-period values
 *     plain_evaluation --read-only PROJECT.hdr  the same files read, no more
 *
 * Output, one item a line: "records N", then "verdict LABEL PCT pass|fail"
 * per criterion in the protocol's order, "failed-orders ...", "dips N",
 * "swells N", and with --read-only "bytes N".
 *
 * Where it differs from the viewer: the unbalance factor is taken from the
 * phasor sums (the viewer's arc tangent form gives the same for any supply
 * whose phase sums stay in the right half-plane); a block's squares are
 * summed in double rather than kept as running means (the last bits of a
 * mean may differ); a countdown that runs backwards is not looked for. */
#include <errno.h>
#include <fcntl.h>
#include <math.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <strings.h>
#include <unistd.h>

enum {
    READ_BLOCK = 128 * 1024,
    INTERVAL_SIZE = 1196,
    HALF_WAVE_SIZE = 320,
    FREQUENCY_SIZE = 84,
    /* Cycle header words, as byte offsets. */
    AT_DATE = 0,
    AT_TIME = 4,
    AT_COUNT = 8,
    AT_FSTA = 16,
    AT_FSTR = 24,
    AT_VALUES = 80,
    /* Value numbers of the interval record. */
    V_RMS = 0,
    V_THD = 23,
    V_FLICKER = 29,
    V_ANGLE = 33,
    V_HARMONICS = 39,
    /* Project header: last part number, then the parameter block. */
    H_LAST_PART = 4,
    H_PARAMETERS = 16,
    H_FLICKER_INTERVAL = H_PARAMETERS + 48,
    H_STORAGE_INTERVAL = H_PARAMETERS + 1248,
    H_REFERENCE = H_PARAMETERS + 1252,
    H_DIP_THRESHOLD = H_PARAMETERS + 1800,
    LOGGER_GAP_STATUS = 30,
    BLOCK_SECONDS = 600,
    SLOT_SECONDS = 10,
    SLOTS = 60,
    MAX_PARTS = 100000,
};

static const float harmonic_limits[40] = {
    0,     2,    5,    1,    6,     0.5f, 5,     0.5f, 1.5f,  0.5f, 3.5f,  0.2f, 3,    0.2f,
    0.3f,  0.2f, 2,    0.2f, 1.5f,  0.2f, 0.2f,  0.2f, 0.74f, 0.2f, 0.7f,  0.2f, 0.2f, 0.2f,
    0.63f, 0.2f, 0.6f, 0.2f, 0.58f, 0.2f, 0.56f, 0.2f, 0.53f, 0.2f, 0.52f, 0.2f,
};

static int32_t word_at(const unsigned char* r, int at) {
    int32_t w;
    memcpy(&w, r + at, 4);
    return w;
}

static float float_at(const unsigned char* r, int at) {
    float f;
    memcpy(&f, r + at, 4);
    return f;
}

static float value(const unsigned char* r, int v) { return float_at(r, AT_VALUES + 4 * v); }

static void fail(const char* what, const char* path) {
    fprintf(stderr, "plain_evaluation: %s %s: %s\n", what, path, strerror(errno));
    exit(1);
}

/* ---- Reading records in 128-KB blocks ---- */

struct reader {
    int fd;
    size_t size;          /* record size */
    long left;            /* records still to be taken; -1: to the end */
    unsigned char* block; /* READ_BLOCK bytes plus room for a cut record */
    size_t have, at;
};

static unsigned char block_memory[READ_BLOCK + INTERVAL_SIZE];
static long long bytes_read;

/* Opens path for its records up to record last (all when last < 0); a missing
 * file gives no records. */
static int reader_open(struct reader* rd, const char* path, size_t size, long last) {
    rd->fd = open(path, O_RDONLY);
    rd->size = size;
    rd->left = last < 0 ? -1 : last + 1;
    rd->block = block_memory;
    rd->have = rd->at = 0;
    return rd->fd >= 0;
}

/* The next whole record, or NULL at the end of the file. */
static const unsigned char* reader_next(struct reader* rd) {
    if (rd->left == 0) return NULL;
    if (rd->have - rd->at < rd->size) {
        size_t rest = rd->have - rd->at;
        memmove(rd->block, rd->block + rd->at, rest);
        rd->have = rest;
        rd->at = 0;
        while (rd->have < rd->size) {
            ssize_t n = read(rd->fd, rd->block + rd->have, READ_BLOCK);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) return NULL;
            bytes_read += n;
            rd->have += (size_t)n;
        }
    }
    const unsigned char* r = rd->block + rd->at;
    rd->at += rd->size;
    if (rd->left > 0) --rd->left;
    return r;
}

static void reader_close(struct reader* rd) {
    if (rd->fd >= 0) close(rd->fd);
}

/* ---- The project ---- */

struct project {
    char base[4096];
    int32_t flicker_interval;
    float interval, reference, threshold;
    int parts;        /* part sets up to the first missing interval file */
    long* records;    /* interval records per part */
    int first, last;  /* window: first part with records, part of the end */
    long last_record; /* last interval record in the last part */
    long last_cycle;  /* last half-wave and frequency record in it */
};

static void part_path(const struct project* p, int part, const char* ext, char* out, size_t n) {
    snprintf(out, n, "%s_%d%s", p->base, part, ext);
}

static int open_project(const char* header, struct project* p) {
    const char* dot = NULL;
    for (const char* c = header; *c; ++c)
        if (strncasecmp(c, ".hdr", 4) == 0) {
            dot = c;
            break;
        }
    if (!dot || (size_t)(dot - header) >= sizeof p->base) return 0;
    memcpy(p->base, header, (size_t)(dot - header));
    p->base[dot - header] = 0;

    unsigned char head[H_DIP_THRESHOLD + 4];
    int fd = open(header, O_RDONLY);
    if (fd < 0) fail("cannot open", header);
    ssize_t n = read(fd, head, sizeof head);
    close(fd);
    if (n != (ssize_t)sizeof head) return 0;
    int32_t last_part = word_at(head, H_LAST_PART);
    p->flicker_interval = word_at(head, H_FLICKER_INTERVAL);
    float stored = float_at(head, H_STORAGE_INTERVAL);
    p->interval = stored > 0 ? stored : 0.2f; /* no interval: every cycle */
    p->reference = float_at(head, H_REFERENCE);
    p->threshold = float_at(head, H_DIP_THRESHOLD);

    /* Whole records of each part, up to the first missing interval file. */
    if (last_part < 0) last_part = 0;
    if (last_part >= MAX_PARTS) last_part = MAX_PARTS - 1;
    p->records = calloc((size_t)last_part + 1, sizeof(long));
    p->parts = last_part + 1;
    long total = 0;
    for (int k = 0; k <= last_part; ++k) {
        char path[4200];
        part_path(p, k, ".kdr", path, sizeof path);
        int f = open(path, O_RDONLY);
        if (f < 0) break;
        off_t size = lseek(f, 0, SEEK_END);
        close(f);
        p->records[k] = size > 0 ? (long)(size / INTERVAL_SIZE) : 0;
        total += p->records[k];
    }

    /* The main job's window: every record up to the one before the last. */
    long last = total - 2;
    if (last < 0) return 0;
    p->first = -1;
    long start = 0;
    for (int k = 0; k < p->parts; ++k) {
        if (p->records[k] > 0 && p->first < 0) p->first = k;
        if (last < start + p->records[k]) {
            p->last = k;
            p->last_record = last - start;
            break;
        }
        start += p->records[k];
    }
    p->last_cycle = (long)(5.0 * (double)p->last_record * (double)p->interval);
    return 1;
}

/* ---- Steps and elapsed seconds, record by record ---- */

static long days_from_civil(long y, long m, long d) {
    y -= m <= 2;
    long era = (y >= 0 ? y : y - 399) / 400;
    long yoe = y - era * 400;
    long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

static long bcd(uint32_t w, int digits) {
    long v = 0;
    for (int d = digits - 1; d >= 0; --d) v = v * 10 + ((w >> (4 * d)) & 0xF);
    return v;
}

static long clock_seconds(int32_t date, int32_t time) {
    uint32_t d = (uint32_t)date, t = (uint32_t)time;
    long days = days_from_civil(bcd(d >> 16, 4), bcd((d >> 8) & 0xFF, 2), bcd(d & 0xFF, 2));
    return days * 86400 + bcd(t >> 24, 2) * 3600 + bcd((t >> 16) & 0xFF, 2) * 60 + bcd((t >> 8) & 0xFF, 2);
}

struct steps {
    float interval;
    int32_t flicker;
    int gaps_count; /* every cycle of a gap counts, whatever FSTA says */
    int by_clock;   /* the countdown repeats itself: seconds from the clock */
    int started;
    float count;
    long word;
};

static void steps_init(struct steps* s, float interval, int32_t flicker, int gaps_count) {
    memset(s, 0, sizeof *s);
    s->interval = interval;
    s->flicker = flicker;
    s->gaps_count = gaps_count;
    s->by_clock = flicker > 0 && interval >= (float)flicker && fmod((double)interval, (double)flicker) == 0.0;
}

/* The steps a record stands for (-1: a repeat, skipped) and the seconds
 * since the record before. */
static long record_steps(struct steps* s, const unsigned char* r, long* elapsed) {
    float count = float_at(r, AT_COUNT);
    long word = s->by_clock ? clock_seconds(word_at(r, AT_DATE), word_at(r, AT_TIME)) : word_at(r, AT_FSTR);
    float steps = 1;
    *elapsed = 0;
    if (s->started) {
        float cycles = count - s->count;
        if (cycles < 0) cycles += 65536.0f;
        steps = cycles;
        if (s->interval != 0.2f) steps = cycles * 0.2f / s->interval;
        if (!(steps >= 0 && steps <= 65536)) steps = 1; /* no analyzer writes such a count */
        if (steps == 0) return -1;
        if (s->by_clock)
            *elapsed = word - s->word;
        else {
            *elapsed = s->word - word;
            if (*elapsed < 0) *elapsed += s->flicker;
        }
    }
    s->started = 1;
    s->count = count;
    s->word = word;
    long n = (long)steps;
    if (steps - (float)n >= 0.5f) ++n;
    if (!s->gaps_count && n > 1 && word_at(r, AT_FSTA) != LOGGER_GAP_STATUS) n = 1;
    return n;
}

/* ---- EN 50160 preparation ---- */

enum { MEANS = 126 }; /* U 3, Uthd 3, Uharm 120: averaged quadratically */

struct en_block {
    int32_t date, time;
    float mean[MEANS]; /* U, Uthd, Uharm */
    float unbalance;
    float plt[3];
    float freq[SLOTS];
};

struct blocks {
    struct en_block* items;
    long count, room;
};

static const int mean_source[3][2] = {{V_RMS, 3}, {V_THD, 3}, {V_HARMONICS, 120}};

/* Negative over positive sequence in %, phases 2 and 3 exchanged first (the
 * analyzer puts phase 2 at +120 degrees). */
static float unbalance_factor(const unsigned char* r) {
    double u1 = value(r, V_RMS), u2 = value(r, V_RMS + 2), u3 = value(r, V_RMS + 1);
    float d1 = (float)((double)value(r, V_ANGLE) * 360.0 / 2.0 / M_PI);
    float d2 = (float)((double)value(r, V_ANGLE + 2) * 360.0 / 2.0 / M_PI);
    float d3 = (float)((double)value(r, V_ANGLE + 1) * 360.0 / 2.0 / M_PI);
    double d12 = (double)(d2 - d1), d13 = (double)(d3 - d1);
    double a = (d12 + 120.0) * M_PI / 180.0, b = (d13 + 240.0) * M_PI / 180.0;
    float positive = (float)(hypot(u1 + u2 * cos(a) + u3 * cos(b), u2 * sin(a) + u3 * sin(b)) / 3.0);
    a = (d12 + 240.0) * M_PI / 180.0;
    b = (d13 + 120.0) * M_PI / 180.0;
    float negative = (float)(hypot(u1 + u2 * cos(a) + u3 * cos(b), u2 * sin(a) + u3 * sin(b)) / 3.0);
    return negative * 100.0f / positive;
}

static void prepare_blocks(const struct project* p, struct blocks* out) {
    struct steps s;
    steps_init(&s, p->interval, p->flicker_interval, 0);
    double sum[MEANS + 1] = {0}, weight[MEANS + 1] = {0};
    long seconds = 0;
    for (int k = p->first; k <= p->last; ++k) {
        char path[4200];
        struct reader rd;
        part_path(p, k, ".kdr", path, sizeof path);
        if (!reader_open(&rd, path, INTERVAL_SIZE, k == p->last ? p->last_record : -1)) continue;
        const unsigned char* r;
        while ((r = reader_next(&rd)) != NULL) {
            long elapsed;
            long n = record_steps(&s, r, &elapsed);
            if (n < 0) continue;
            seconds += elapsed;
            if (n < 1) continue;
            double x[MEANS + 1];
            int i = 0;
            for (int g = 0; g < 3; ++g)
                for (int v = 0; v < mean_source[g][1]; ++v) {
                    double y = value(r, mean_source[g][0] + v);
                    x[i++] = y * y;
                }
            x[MEANS] = unbalance_factor(r);
            for (long step = 0; step < n; ++step) {
                for (i = 0; i <= MEANS; ++i)
                    if (isfinite(x[i])) { /* a missing value is left out of its mean */
                        sum[i] += x[i];
                        weight[i] += 1;
                    }
                if (seconds < BLOCK_SECONDS && p->interval != 600.0f) continue;
                if (out->count == out->room) {
                    out->room = out->room ? 2 * out->room : 1024;
                    out->items = realloc(out->items, (size_t)out->room * sizeof *out->items);
                    if (!out->items) exit(1);
                }
                struct en_block* b = &out->items[out->count++];
                memset(b, 0, sizeof *b);
                b->date = word_at(r, AT_DATE);
                b->time = word_at(r, AT_TIME);
                for (i = 0; i < MEANS; ++i)
                    if (weight[i] > 0)
                        b->mean[i] = (float)sqrt(sum[i] / weight[i]);
                    else /* a voltage without values counts outside; THD and harmonics are 0 */
                        b->mean[i] = i < 3 ? NAN : 0.0f;
                b->unbalance = weight[MEANS] > 0 ? (float)(sum[MEANS] / weight[MEANS]) : NAN;
                for (int ph = 0; ph < 3; ++ph) {
                    float plt = value(r, V_FLICKER + ph);
                    b->plt[ph] = isfinite(plt) ? plt : 0.0f;
                }
                memset(sum, 0, sizeof sum);
                memset(weight, 0, sizeof weight);
                seconds = 0;
            }
        }
        reader_close(&rd);
    }
}

/* The n-th group of sixty ten-second slots fills the n-th block; returns the
 * number of blocks that received their frequencies. */
static long fill_frequencies(const struct project* p, struct blocks* blocks) {
    struct steps s;
    steps_init(&s, 0.2f, p->flicker_interval, 1);
    double sum = 0;
    long steps_in_slot = 0, seconds = 0, filled = 0;
    int slot = 0;
    for (int k = p->first; k <= p->last && filled < blocks->count; ++k) {
        char path[4200];
        struct reader rd;
        part_path(p, k, ".kdf", path, sizeof path);
        if (!reader_open(&rd, path, FREQUENCY_SIZE, k == p->last ? p->last_cycle : -1)) continue;
        const unsigned char* r;
        while ((r = reader_next(&rd)) != NULL && filled < blocks->count) {
            long elapsed;
            long n = record_steps(&s, r, &elapsed);
            if (n < 0) continue;
            seconds += elapsed;
            double f = float_at(r, AT_VALUES);
            for (long step = 0; step < n && filled < blocks->count; ++step) {
                sum += f;
                ++steps_in_slot;
                if (seconds < SLOT_SECONDS) continue;
                blocks->items[filled].freq[slot] = (float)(sum / (double)steps_in_slot);
                sum = 0;
                steps_in_slot = 0;
                seconds = 0;
                if (++slot == SLOTS) {
                    slot = 0;
                    ++filled;
                }
            }
        }
        reader_close(&rd);
    }
    return filled;
}

/* ---- EN 50160 protocol ---- */

static long percent_within(long outside, long count) { return 100 - (100 * outside) / (count > 0 ? count : 1); }

static void verdict(const char* label, long pct, int pass) {
    printf("verdict %s %ld %s\n", label, pct, pass ? "pass" : "fail");
}

static void three_phase(const struct blocks* b, long n, const char* name,
                        int (*inside)(const struct en_block*, int, double), double un) {
    for (int ph = 0; ph < 3; ++ph) {
        long outside = 0;
        for (long i = 0; i < n; ++i) outside += !inside(&b->items[i], ph, un);
        char label[64];
        snprintf(label, sizeof label, "%s UL%d", name, ph + 1);
        long pct = percent_within(outside, n);
        verdict(label, pct, pct >= 95);
    }
}

static int voltage_inside(const struct en_block* e, int ph, double un) {
    double u = e->mean[ph];
    return u >= 0.9 * un && u <= 1.1 * un;
}
static int thd_inside(const struct en_block* e, int ph, double un) {
    (void)un;
    return e->mean[3 + ph] <= 8.0f;
}
static int flicker_inside(const struct en_block* e, int ph, double un) {
    (void)un;
    return e->plt[ph] <= 1.0f;
}

static void protocol(const struct blocks* b, long n, double un) {
    three_phase(b, n, "Voltage", voltage_inside, un);
    three_phase(b, n, "THD", thd_inside, un);

    /* Orders 2 to 40 against their limits relative to the mean fundamental. */
    long lowest[3] = {100, 100, 100};
    int failed[41] = {0};
    for (int ph = 0; ph < 3; ++ph) {
        double fundamental = 0;
        for (long i = 0; i < n; ++i) fundamental += b->items[i].mean[6 + 40 * ph];
        fundamental /= (double)n;
        int usable = fundamental > 0 && isfinite(fundamental);
        for (int h = 2; h <= 40; ++h) {
            double max_ratio = (double)harmonic_limits[h - 1] / 100.0;
            long outside = 0;
            for (long i = 0; i < n; ++i) {
                double ratio = b->items[i].mean[6 + 40 * ph + h - 1] / fundamental;
                outside += !(usable && ratio <= max_ratio);
            }
            long pct = percent_within(outside, n);
            if (pct <= 95) failed[h] = 1;
            if (pct < lowest[ph]) lowest[ph] = pct;
        }
    }
    for (int ph = 0; ph < 3; ++ph) {
        char label[32];
        snprintf(label, sizeof label, "Harmonics UL%d", ph + 1);
        verdict(label, lowest[ph], lowest[ph] >= 95);
    }

    long narrow = 0, wide = 0;
    for (long i = 0; i < n; ++i)
        for (int s = 0; s < SLOTS; ++s) {
            float f = b->items[i].freq[s];
            narrow += !(f >= 49.5f && f <= 50.5f);
            wide += !(f >= 48.0f && f <= 53.0f);
        }
    long pct = percent_within(narrow, SLOTS * n);
    verdict("Frequency 49.5-50.5 Hz", pct, pct > 95);
    pct = percent_within(wide, SLOTS * n); /* any value outside the wide band fails it */
    verdict("Frequency 48-53 Hz", pct, pct >= 100 && wide == 0);

    long outside = 0;
    for (long i = 0; i < n; ++i) outside += !(b->items[i].unbalance >= 0 && b->items[i].unbalance <= 2.0f);
    pct = percent_within(outside, n);
    verdict("Unbalance", pct, pct >= 95);
    three_phase(b, n, "Flicker", flicker_inside, un);

    printf("failed-orders");
    for (int h = 2; h <= 40; ++h)
        if (failed[h]) printf(" %d", h);
    printf("\n");
}

/* ---- Dips and swells, half-wave by half-wave ---- */

struct event {
    int open;
    long length; /* half-waves beyond the hold level, the first included */
    long kept;
};

static void scan_dips(const struct project* p, int full_period) {
    float dip_level = p->reference * p->threshold / 100.0f;
    float swell_level = 2.0f * p->reference - dip_level;
    double dip_hold = 1.01 * (double)dip_level, swell_hold = 0.99 * (double)swell_level;
    struct event dip = {0}, swell = {0};
    float before[3] = {0};
    int first = 1;
    for (int k = p->first; k <= p->last; ++k) {
        char path[4200];
        struct reader rd;
        part_path(p, k, ".kdw", path, sizeof path);
        if (!reader_open(&rd, path, HALF_WAVE_SIZE, k == p->last ? p->last_cycle : -1)) continue;
        const unsigned char* r;
        while ((r = reader_next(&rd)) != NULL) {
            float h[3][20];
            for (int ph = 0; ph < 3; ++ph)
                for (int j = 0; j < 20; ++j) h[ph][j] = float_at(r, AT_VALUES + 4 * (20 * ph + j));
            if (full_period) {
                for (int ph = 0; ph < 3; ++ph) {
                    float previous = first ? h[ph][0] : before[ph];
                    before[ph] = h[ph][19];
                    for (int j = 0; j < 20; ++j) {
                        float stored = h[ph][j];
                        h[ph][j] = (float)sqrt((double)((stored * stored + previous * previous) / 2.0f));
                        previous = stored;
                    }
                }
            }
            first = 0;
            for (int j = 0; j < 20; ++j) {
                float u1 = h[0][j], u2 = h[1][j], u3 = h[2][j];
                if (!swell.open) {
                    if (u1 > swell_level || u2 > swell_level || u3 > swell_level) swell.open = 1, swell.length = 1;
                } else if (u1 > swell_hold || u2 > swell_hold || u3 > swell_hold) {
                    ++swell.length;
                } else {
                    if (10 * swell.length >= 20) ++swell.kept;
                    swell.open = 0;
                }
                if (!dip.open) {
                    if (u1 < dip_level || u2 < dip_level || u3 < dip_level) dip.open = 1, dip.length = 1;
                } else if (u1 < dip_hold || u2 < dip_hold || u3 < dip_hold) {
                    ++dip.length;
                } else {
                    if (10 * dip.length >= 30) ++dip.kept;
                    dip.open = 0;
                }
            }
        }
        reader_close(&rd);
    }
    /* An event still open at the end of the window is not counted. */
    printf("dips %ld\nswells %ld\n", dip.kept, swell.kept);
    if (dip.open) printf("last-dip-open\n");
}

/* ---- The read loop alone ---- */

static void read_only(const struct project* p) {
    static const char* const kinds[3] = {".kdr", ".kdf", ".kdw"};
    for (int e = 0; e < 3; ++e)
        for (int k = p->first; k <= p->last; ++k) {
            char path[4200];
            part_path(p, k, kinds[e], path, sizeof path);
            int fd = open(path, O_RDONLY);
            if (fd < 0) continue;
            ssize_t n;
            while ((n = read(fd, block_memory, READ_BLOCK)) > 0) bytes_read += n;
            if (n < 0) fail("cannot read", path);
            close(fd);
        }
    printf("bytes %lld\n", bytes_read);
}

int main(int argc, char** argv) {
    int full_period = 0, only_read = 0;
    const char* header = NULL;
    for (int i = 1; i < argc; ++i) {
        if (strcmp(argv[i], "--full-period") == 0)
            full_period = 1;
        else if (strcmp(argv[i], "--read-only") == 0)
            only_read = 1;
        else
            header = argv[i];
    }
    if (!header) {
        fprintf(stderr, "usage: plain_evaluation [--full-period | --read-only] PROJECT.hdr\n");
        return 2;
    }
    struct project p;
    memset(&p, 0, sizeof p);
    if (!open_project(header, &p)) {
        fprintf(stderr, "plain_evaluation: %s holds no window to evaluate\n", header);
        return 1;
    }
    if (only_read) {
        read_only(&p);
        return 0;
    }
    struct blocks blocks = {0};
    prepare_blocks(&p, &blocks);
    long n = fill_frequencies(&p, &blocks);
    printf("records %ld\n", n);
    if (n > 0) protocol(&blocks, n, (double)p.reference);
    scan_dips(&p, full_period);
    free(blocks.items);
    free(p.records);
    return 0;
}
