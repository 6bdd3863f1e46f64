# Makes one story voice clip: espeak-ng speaks the text with the character's voice, sox shapes it into the
# 44.1 kHz stereo clip the game plays. Run as: cmake -DTEXT_FILE= -DVOICE= -DPITCH= -DSPEED= -DEFFECTS= -DOUT= -P
file(READ "${TEXT_FILE}" text)
set(raw "${OUT}.raw.wav")
execute_process(COMMAND "${ESPEAK}" -v "${VOICE}" -p "${PITCH}" -s "${SPEED}" -w "${raw}" -f "${TEXT_FILE}"
                RESULT_VARIABLE spoken)
if(NOT spoken EQUAL 0)
  message(FATAL_ERROR "espeak-ng could not speak ${TEXT_FILE}")
endif()
separate_arguments(effects UNIX_COMMAND "${EFFECTS}")
execute_process(COMMAND "${SOX}" "${raw}" -r 44100 -c 2 -b 16 "${OUT}" ${effects} RESULT_VARIABLE shaped)
file(REMOVE "${raw}")
if(NOT shaped EQUAL 0)
  message(FATAL_ERROR "sox could not shape ${OUT}")
endif()
