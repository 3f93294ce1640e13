/*
 * Ties each of the five pile view classes to a string of the same name, through constants that
 * register them during static initialisation.
 */
#include "game/economy/coins/pile_views.h"

const RegisterBehaviour<StarterMoneyStackView> kStarterMoneyStackView("StarterMoneyStackView");
const RegisterBehaviour<SecondStackView> kSecondStackView("SecondStackView");
const RegisterBehaviour<ThirdStackView> kThirdStackView("ThirdStackView");
const RegisterBehaviour<FourthStackView> kFourthStackView("FourthStackView");
const RegisterBehaviour<FifthStackView> kFifthStackView("FifthStackView");
