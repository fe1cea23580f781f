<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ru">
<context>
    <name>CalculationFailure</name>
    <message>
        <source>; помещение не рассчитано и в итоги не вошло</source>
        <translation>; the room was not calculated and is left out of the totals</translation>
    </message>
    <message>
        <source>; помещения не рассчитаны</source>
        <translation>; the rooms were not calculated</translation>
    </message>
    <message>
        <source>должно быть от %1 до %2</source>
        <translation>must be from %1 to %2</translation>
    </message>
    <message>
        <source>не меньше %1</source>
        <translation>at least %1</translation>
    </message>
    <message>
        <source>больше %1</source>
        <translation>greater than %1</translation>
    </message>
    <message>
        <source>не больше %1</source>
        <translation>at most %1</translation>
    </message>
    <message>
        <source>меньше %1</source>
        <translation>less than %1</translation>
    </message>
    <message>
        <source>должно быть %1 и %2</source>
        <translation>must be %1 and %2</translation>
    </message>
    <message>
        <source>должно быть %1</source>
        <translation>must be %1</translation>
    </message>
    <message>
        <source>значение вне допустимых пределов: %1 %2, %3</source>
        <translation>value out of range: %1 %2, %3</translation>
    </message>
    <message>
        <source>максимальная нагрузка на горячее водоснабжение</source>
        <translation>maximum hot-water load</translation>
    </message>
    <message>
        <source>общий максимальный часовой расход тепла</source>
        <translation>total maximum hourly heat</translation>
    </message>
    <message>
        <source>расход тепла с учетом собственных нужд и потерь в сетях</source>
        <translation>heat including own needs and network losses</translation>
    </message>
    <message>
        <source>общий расход газа</source>
        <translation>total gas consumption</translation>
    </message>
    <message>
        <source>годовой расход тепла на отопление</source>
        <translation>annual heat for heating</translation>
    </message>
    <message>
        <source>годовой расход тепла на вентиляцию</source>
        <translation>annual heat for ventilation</translation>
    </message>
    <message>
        <source>расход тепла на ГВС (лето)</source>
        <translation>heat for hot water (summer)</translation>
    </message>
    <message>
        <source>расход тепла на ГВС (зима)</source>
        <translation>heat for hot water (winter)</translation>
    </message>
    <message>
        <source>годовой расход тепла на ГВС</source>
        <translation>annual heat for hot water</translation>
    </message>
    <message>
        <source>суммарный расход тепла</source>
        <translation>total heat consumption</translation>
    </message>
    <message>
        <source>годовая выработка тепла котельной</source>
        <translation>annual heat produced by the boiler house</translation>
    </message>
    <message>
        <source>годовой расход газа</source>
        <translation>annual gas consumption</translation>
    </message>
    <message>
        <source>годовой расход условного топлива</source>
        <translation>annual conventional fuel consumption</translation>
    </message>
    <message>
        <source>переполнение: нагрузка на отопление выходит за пределы чисел</source>
        <translation>overflow: the heating load is beyond the range of numbers</translation>
    </message>
    <message>
        <source>переполнение: нагрузка на вентиляцию выходит за пределы чисел</source>
        <translation>overflow: the ventilation load is beyond the range of numbers</translation>
    </message>
    <message>
        <source>переполнение: сумма максимальных нагрузок на отопление по помещениям выходит за пределы чисел</source>
        <translation>overflow: the sum of the rooms&apos; maximum heating loads is beyond the range of numbers</translation>
    </message>
    <message>
        <source>переполнение: сумма максимальных нагрузок на вентиляцию по помещениям выходит за пределы чисел</source>
        <translation>overflow: the sum of the rooms&apos; maximum ventilation loads is beyond the range of numbers</translation>
    </message>
    <message>
        <source>переполнение: сумма средних нагрузок на отопление по помещениям выходит за пределы чисел</source>
        <translation>overflow: the sum of the rooms&apos; average heating loads is beyond the range of numbers</translation>
    </message>
    <message>
        <source>переполнение: сумма средних нагрузок на вентиляцию по помещениям выходит за пределы чисел</source>
        <translation>overflow: the sum of the rooms&apos; average ventilation loads is beyond the range of numbers</translation>
    </message>
    <message>
        <source>переполнение: %1</source>
        <translation>overflow: %1</translation>
    </message>
    <message>
        <source>деление на ноль: температура в помещении равна расчетной наружной для вентиляции (%1)</source>
        <translation>division by zero: the room temperature equals the design outdoor temperature for ventilation (%1)</translation>
    </message>
    <message>
        <source>деление на ноль: температура в помещении равна расчетной наружной для отопления (%1)</source>
        <translation>division by zero: the room temperature equals the design outdoor temperature for heating (%1)</translation>
    </message>
    <message>
        <source>значение вне допустимых пределов: температура в помещении %1 ниже расчетной наружной для вентиляции %2</source>
        <translation>value out of range: room temperature %1 below the design outdoor temperature for ventilation %2</translation>
    </message>
    <message>
        <source>значение вне допустимых пределов: температура в помещении %1 ниже расчетной наружной для отопления %2</source>
        <translation>value out of range: room temperature %1 below the design outdoor temperature for heating %2</translation>
    </message>
    <message>
        <source>значение вне допустимых пределов: температура в помещении %1 не выше средней температуры отопительного периода %2</source>
        <translation>value out of range: room temperature %1 not above the mean temperature of the heating period %2</translation>
    </message>
    <message>
        <source>деление на ноль: %1</source>
        <translation>division by zero: %1</translation>
    </message>
    <message>
        <source>недопустимая операция: %1</source>
        <translation>invalid operation: %1</translation>
    </message>
    <message>
        <source>Ошибка синтаксиса в элементе MathParser<byte value="xd"/>
Обнаружена в позиции %1</source>
        <translation>Syntax error in the MathParser element<byte value="xd"/>
Found at position %1</translation>
    </message>
    <message>
        <source>Ошибка вычисления в элементе MathParser<byte value="xd"/>
Обнаружена в позиции %1</source>
        <translation>Calculation error in the MathParser element<byte value="xd"/>
Found at position %1</translation>
    </message>
    <message>
        <source>Помещение %1 «%2»: %3</source>
        <translation>Room %1 «%2»: %3</translation>
    </message>
    <message>
        <source>значение вне допустимых пределов: КПД котла %1 %, %2</source>
        <translation>value out of range: boiler efficiency %1 %, %2</translation>
    </message>
    <message>
        <source>значение вне допустимых пределов: собственные нужды котельной %1 %, %2</source>
        <translation>value out of range: own needs of the boiler house %1 %, %2</translation>
    </message>
    <message>
        <source>значение вне допустимых пределов: потери тепла в тепловых сетях %1 %, %2</source>
        <translation>value out of range: heat lost in the heating networks %1 %, %2</translation>
    </message>
    <message>
        <source>значение вне допустимых пределов: продолжительность отопительного периода %1 сут, %2</source>
        <translation>value out of range: length of the heating period %1 days, %2</translation>
    </message>
    <message>
        <source>значение вне допустимых пределов: режим работы ГВС %1 ч в сутки, %2</source>
        <translation>value out of range: hours of hot-water supply %1 h a day, %2</translation>
    </message>
    <message>
        <source>значение вне допустимых пределов: продолжительность работы ГВС в отопительный период %1 сут, %2</source>
        <translation>value out of range: days of hot-water supply in the heating period %1 days, %2</translation>
    </message>
    <message>
        <source>значение вне допустимых пределов: продолжительность работы ГВС в летний период при %3 сут в отопительный период (вместе не больше 365) %1 сут, %2</source>
        <translation>value out of range: days of hot-water supply in summer with %3 days in the heating period (at most 365 together) %1 days, %2</translation>
    </message>
    <message>
        <source>значение вне допустимых пределов: температура водопроводной воды в отопительный период %1 °C, %2</source>
        <translation>value out of range: tap-water temperature in the heating period %1 °C, %2</translation>
    </message>
    <message>
        <source>значение вне допустимых пределов: температура водопроводной воды в летний период %1 °C, %2</source>
        <translation>value out of range: tap-water temperature in summer %1 °C, %2</translation>
    </message>
    <message>
        <source>значение вне допустимых пределов: количество людей %1, %2</source>
        <translation>value out of range: number of people %1, %2</translation>
    </message>
    <message>
        <source>значение вне допустимых пределов: норма расхода на горячее водоснабжение в сутки %1 л, %2</source>
        <translation>value out of range: daily hot-water norm %1 l, %2</translation>
    </message>
    <message>
        <source>значение вне допустимых пределов: норма расхода на горячее водоснабжение в час %1 л, %2</source>
        <translation>value out of range: hourly hot-water norm %1 l, %2</translation>
    </message>
    <message>
        <source>значение вне допустимых пределов: время работы вентиляции %1 ч в сутки, %2</source>
        <translation>value out of range: hours of ventilation %1 h a day, %2</translation>
    </message>
    <message>
        <source>значение вне допустимых пределов: выходные и праздничные дни отопительного периода %1 сут, %2</source>
        <translation>value out of range: days off in the heating period %1 days, %2</translation>
    </message>
    <message>
        <source>; котлы не проверены</source>
        <translation>; the boilers were not checked</translation>
    </message>
    <message>
        <source>значение вне допустимых пределов: удельная тепловая характеристика (исходные данные) %1, %2</source>
        <translation>value out of range: specific heat characteristic (initial data) %1, %2</translation>
    </message>
    <message>
        <source>значение вне допустимых пределов: средняя температура наиболее холодного месяца %1 °C, %2</source>
        <translation>value out of range: mean temperature of the coldest month %1 °C, %2</translation>
    </message>
    <message>
        <source>значение вне допустимых пределов: коэффициент изменения расхода горячей воды %1, %2</source>
        <translation>value out of range: seasonal coefficient of hot-water use %1, %2</translation>
    </message>
    <message>
        <source>значение вне допустимых пределов: коэффициент теплоотдачи трубопроводов ГВС %1, %2</source>
        <translation>value out of range: coefficient of the heat given off by hot-water pipes %1, %2</translation>
    </message>
    <message>
        <source>значение вне допустимых пределов: поправочный коэффициент а %1, %2</source>
        <translation>value out of range: correction factor a %1, %2</translation>
    </message>
    <message>
        <source>значение вне допустимых пределов: удельная тепловая характеристика вентиляции %1, %2</source>
        <translation>value out of range: specific heat characteristic of ventilation %1, %2</translation>
    </message>
    <message>
        <source>значение вне допустимых пределов: расчетная температура наружного воздуха для отопления %1 °C, %2</source>
        <translation>value out of range: design outdoor temperature for heating %1 °C, %2</translation>
    </message>
    <message>
        <source>значение вне допустимых пределов: расчетная температура наружного воздуха для вентиляции %1 °C, %2</source>
        <translation>value out of range: design outdoor temperature for ventilation %1 °C, %2</translation>
    </message>
    <message>
        <source>значение вне допустимых пределов: средняя температура отопительного периода %1 °C, %2</source>
        <translation>value out of range: mean temperature of the heating period %1 °C, %2</translation>
    </message>
    <message>
        <source>значение вне допустимых пределов: объем помещения %1 м3, %2</source>
        <translation>value out of range: room volume %1 m3, %2</translation>
    </message>
    <message>
        <source>значение вне допустимых пределов: удельная тепловая характеристика %1, %2</source>
        <translation>value out of range: specific heat characteristic %1, %2</translation>
    </message>
    <message>
        <source>значение вне допустимых пределов: температура в помещении %1 °C, %2</source>
        <translation>value out of range: room temperature %1 °C, %2</translation>
    </message>
    <message>
        <source>значение вне допустимых пределов: мощность котла %1 кВт, %2</source>
        <translation>value out of range: boiler power %1 kW, %2</translation>
    </message>
    <message>
        <source>значение вне допустимых пределов: КПД котла %1 % (пусто: КПД котельной), %2</source>
        <translation>value out of range: the boiler's efficiency %1 % (empty: the boiler house's), %2</translation>
    </message>
    <message>
        <source>значение вне допустимых пределов: количество котлов %1, %2</source>
        <translation>value out of range: number of boilers %1, %2</translation>
    </message>
    <message>
        <source>должно быть целым числом от %1 до %2</source>
        <translation>must be a whole number from %1 to %2</translation>
    </message>
    <message>
        <source>, а отличное от нуля — не меньше %1 по модулю</source>
        <translation>, and other than 0 at least %1 in magnitude</translation>
    </message>
    <message>
        <source>нагрузка на отопление</source>
        <translation>heating load</translation>
    </message>
    <message>
        <source>нагрузка на вентиляцию</source>
        <translation>ventilation load</translation>
    </message>
    <message>
        <source>сумма максимальных нагрузок на отопление по помещениям</source>
        <translation>the sum of the rooms' maximum heating loads</translation>
    </message>
    <message>
        <source>сумма максимальных нагрузок на вентиляцию по помещениям</source>
        <translation>the sum of the rooms' maximum ventilation loads</translation>
    </message>
    <message>
        <source>сумма средних нагрузок на отопление по помещениям</source>
        <translation>the sum of the rooms' average heating loads</translation>
    </message>
    <message>
        <source>сумма средних нагрузок на вентиляцию по помещениям</source>
        <translation>the sum of the rooms' average ventilation loads</translation>
    </message>
    <message>
        <source>установленная мощность котлов, кВт</source>
        <translation>installed boiler power, kW</translation>
    </message>
    <message>
        <source>резерв мощности котлов, кВт</source>
        <translation>boiler power reserve, kW</translation>
    </message>
    <message>
        <source>резерв мощности котлов, % нагрузки</source>
        <translation>boiler power reserve, % of the load</translation>
    </message>
    <message>
        <source>мощность котлов без наибольшего, кВт</source>
        <translation>boiler power without the largest boiler, kW</translation>
    </message>
    <message>
        <source>расход газа котлами при полной мощности</source>
        <translation>gas the boilers burn at full power</translation>
    </message>
    <message>
        <source>Котел %1 «%2»: %3</source>
        <translation>Boiler %1 «%2»: %3</translation>
    </message>
</context>
<context>
    <name>ProjectProblem</name>
    <message>
        <source>null</source>
        <translation>null</translation>
    </message>
    <message>
        <source>логическое значение</source>
        <translation>a boolean</translation>
    </message>
    <message>
        <source>число</source>
        <translation>a number</translation>
    </message>
    <message>
        <source>текст</source>
        <translation>a text</translation>
    </message>
    <message>
        <source>список</source>
        <translation>a list</translation>
    </message>
    <message>
        <source>объект</source>
        <translation>an object</translation>
    </message>
    <message>
        <source>true или false</source>
        <translation>true or false</translation>
    </message>
    <message>
        <source>строка %1, столбец %2</source>
        <translation>line %1, column %2</translation>
    </message>
    <message>
        <source>списки и объекты вложены друг в друга глубже %1 уровней; проекту нужно три</source>
        <translation>lists and objects stand inside each other more than %1 levels deep; a project needs three</translation>
    </message>
    <message>
        <source>неизвестный ключ (значение %1); здесь допустимы ключи: %2</source>
        <translation>unknown key (value %1); the keys here are: %2</translation>
    </message>
    <message>
        <source>ожидается %1, а указано: %2 %3 (запишите его в кавычках, как оно набирается: %4)</source>
        <translation>expected %1, got %2 %3 (write it in quotes, as typed: %4)</translation>
    </message>
    <message>
        <source>ожидается %1, а указано: %2 %3</source>
        <translation>expected %1, got %2 %3</translation>
    </message>
    <message>
        <source>проект должен быть объектом JSON { ... }, а указан список</source>
        <translation>the project must be a JSON object { ... }, got a list</translation>
    </message>
    <message>
        <source>проект должен быть объектом JSON { ... }, а указано: %1</source>
        <translation>the project must be a JSON object { ... }, got %1</translation>
    </message>
    <message>
        <source>проект должен быть объектом JSON { ... }, а указано: %1 %2</source>
        <translation>the project must be a JSON object { ... }, got %1 %2</translation>
    </message>
    <message>
        <source>%1 — эта версия не поддерживается (программа читает версию 1)</source>
        <translation>%1 is not a version this program reads (it reads version 1)</translation>
    </message>
    <message>
        <source>это не проект heatfuel: его &quot;format&quot; — %1, а не &quot;heatfuel-project&quot;</source>
        <translation>not a heatfuel project: its &quot;format&quot; is %1, not &quot;heatfuel-project&quot;</translation>
    </message>
    <message>
        <source>ключ указан дважды в одном объекте; укажите его один раз</source>
        <translation>the key appears twice in one object; give it once</translation>
    </message>
    <message>
        <source>проект пуст; он должен быть объектом JSON { ... }</source>
        <translation>the project is empty; it must be a JSON object { ... }</translation>
    </message>
    <message>
        <source>текст длиной %1 символов; допустимо не более %2 символов</source>
        <translation>the text is %1 characters long; at most %2 are allowed</translation>
    </message>
    <message>
        <source>&quot;&quot; — пусто; полю нужно число (&quot;0&quot; для нуля)</source>
        <translation>&quot;&quot; is empty; the field needs a number (&quot;0&quot; for zero)</translation>
    </message>
    <message>
        <source>%1 — незаконченное число</source>
        <translation>%1 is an unfinished number</translation>
    </message>
    <message>
        <source>%1 — не число, которое принимает поле</source>
        <translation>%1 is not a number the field accepts</translation>
    </message>
    <message>
        <source>%1 нет в списке министерств (%2)</source>
        <translation>%1 is not in the ministry list (%2)</translation>
    </message>
    <message>
        <source>%1 — такого типа котла нет в каталоге</source>
        <translation>%1 is not a boiler type of the catalogue</translation>
    </message>
    <message>
        <source>%1 — такой страны нет в каталоге (%2)</source>
        <translation>%1 is not a country of the catalogue (%2)</translation>
    </message>
    <message>
        <source>%1 — такой области нет в стране %2</source>
        <translation>%1 is not a region of %2</translation>
    </message>
    <message>
        <source>%1 — такой области нет в стране %2 (site.country не указана)</source>
        <translation>%1 is not a region of %2 (site.country is not given)</translation>
    </message>
    <message>
        <source>%1 — такого населенного пункта нет в области %2 (%3)</source>
        <translation>%1 is not a settlement of %2 (%3)</translation>
    </message>
    <message>
        <source>%1 — такого населенного пункта нет в области %2 (%3); site.region не указана</source>
        <translation>%1 is not a settlement of %2 (%3); site.region is not given</translation>
    </message>
    <message>
        <source>проект состоит из нулевых байтов (NUL), а не из текста</source>
        <translation>the project is NUL bytes (zeros), not text</translation>
    </message>
    <message>
        <source>нулевой байт (NUL) (%1); в проекте, тексте, его быть не может</source>
        <translation>a NUL byte (zero) at %1; a project is text and holds none</translation>
    </message>
    <message>
        <source>управляющий символ %1 внутри текста без экранирования (%2); запишите его как %3</source>
        <translation>a control character %1 stands unescaped inside a text at %2; write it as %3</translation>
    </message>
    <message>
        <source>недопустимое значение</source>
        <translation>illegal value</translation>
    </message>
    <message>
        <source>проект обрывается, не будучи завершен</source>
        <translation>the project ends before it is complete</translation>
    </message>
    <message>
        <source>лишний текст после конца проекта</source>
        <translation>more text after the end of the project</translation>
    </message>
    <message>
        <source>ожидается ключ в кавычках</source>
        <translation>a key in quotes expected</translation>
    </message>
    <message>
        <source>после ключа ожидается &apos;:&apos;</source>
        <translation>&apos;:&apos; expected after the key</translation>
    </message>
    <message>
        <source>ожидается &apos;,&apos; или &apos;}&apos;</source>
        <translation>&apos;,&apos; or &apos;}&apos; expected</translation>
    </message>
    <message>
        <source>ожидается &apos;,&apos; или &apos;]&apos;</source>
        <translation>&apos;,&apos; or &apos;]&apos; expected</translation>
    </message>
    <message>
        <source>недопустимая escape-последовательность в тексте</source>
        <translation>invalid escape sequence in a text</translation>
    </message>
    <message>
        <source>текст не закрыт кавычкой &apos;&quot;&apos;</source>
        <translation>a text is not closed by &apos;&quot;&apos;</translation>
    </message>
    <message>
        <source>недопустимая последовательность UTF-8</source>
        <translation>not valid UTF-8</translation>
    </message>
    <message>
        <source>недопустимое число</source>
        <translation>invalid number</translation>
    </message>
    <message>
        <source>это не документ JSON: %1 (%2)</source>
        <translation>not a JSON document: %1 at %2</translation>
    </message>
    <message>
        <source>проект не в кодировке UTF-8 (похоже на UTF-16); сохраните его в UTF-8</source>
        <translation>the project is not UTF-8 (it looks like UTF-16); save it as UTF-8</translation>
    </message>
    <message>
        <source>файл проекта больше допустимых 256 МиБ</source>
        <translation>the project is larger than the limit of 256 MiB</translation>
    </message>
    <message>
        <source>не удалось прочитать проект: %1</source>
        <translation>cannot read the project: %1</translation>
    </message>
    <message>
        <source>файл проекта изменился во время чтения; повторите, когда запись в него закончится</source>
        <translation>the project file changed while it was read; try again once it is no longer being written</translation>
    </message>
    <message>
        <source>это папка</source>
        <translation>it is a directory</translation>
    </message>
    <message>
        <source>это именованный канал, а не файл</source>
        <translation>it is a named pipe, not a file</translation>
    </message>
    <message>
        <source>это сокет, а не файл</source>
        <translation>it is a socket, not a file</translation>
    </message>
    <message>
        <source>это устройство, а не файл</source>
        <translation>it is a device, not a file</translation>
    </message>
    <message>
        <source>котлов больше %1: таблица газового оборудования принимает не больше %1 строк</source>
        <translation>more than %1 boilers: the gas-equipment table takes at most %1 rows</translation>
    </message>
</context>
<context>
    <name>ReportFile</name>
    <message>
        <source>папка &quot;%1&quot; не существует</source>
        <translation>the folder &quot;%1&quot; does not exist</translation>
    </message>
    <message>
        <source>&quot;%1&quot; не папка</source>
        <translation>&quot;%1&quot; is not a folder</translation>
    </message>
    <message>
        <source>путь &quot;%1&quot; ведет по кругу символических ссылок</source>
        <translation>the path &quot;%1&quot; runs in a loop of symbolic links</translation>
    </message>
    <message>
        <source>путь &quot;%1&quot; слишком длинный</source>
        <translation>the path &quot;%1&quot; is too long</translation>
    </message>
    <message>
        <source>нет прав войти в папку &quot;%1&quot; или в одну из папок над ней</source>
        <translation>no permission to enter the folder &quot;%1&quot; or one above it</translation>
    </message>
    <message>
        <source>папка &quot;%1&quot; удалена</source>
        <translation>the folder &quot;%1&quot; has been deleted</translation>
    </message>
    <message>
        <source>под этим именем уже есть папка</source>
        <translation>a folder of that name is in the way</translation>
    </message>
    <message>
        <source>папка &quot;%1&quot; относится к служебной файловой системе ядра %2, в ней нельзя создавать файлы</source>
        <translation>the folder &quot;%1&quot; is on the kernel&apos;s %2 file system, which holds no files</translation>
    </message>
    <message>
        <source>готовый временный файл &quot;%1&quot; не удалось переименовать в &quot;%2&quot;: %3</source>
        <translation>the finished temporary file &quot;%1&quot; could not be renamed to &quot;%2&quot;: %3</translation>
    </message>
    <message>
        <source>файл не найден, его удалила другая программа</source>
        <translation>No such file or directory (another program removed it)</translation>
    </message>
    <message>
        <source>Не удалось записать отчет в файл &quot;%1&quot;: %2.</source>
        <translation>&quot;%1&quot;: %2</translation>
    </message>
    <message>
        <source>это файл самого проекта, отчет заменил бы его; сохраните проект под другим именем или выберите для отчета другую папку</source>
        <translation>it is the project file itself, which the report would replace; save the project under another name or choose another folder for the report</translation>
    </message>
</context>
<context>
    <name>SystemReason</name>
    <message>
        <source>файл или папка не найдены</source>
        <translation>No such file or directory</translation>
    </message>
    <message>
        <source>нет прав доступа</source>
        <translation>Permission denied</translation>
    </message>
    <message>
        <source>операция не разрешена</source>
        <translation>Operation not permitted</translation>
    </message>
    <message>
        <source>на диске нет свободного места</source>
        <translation>No space left on device</translation>
    </message>
    <message>
        <source>превышена дисковая квота</source>
        <translation>Disk quota exceeded</translation>
    </message>
    <message>
        <source>файловая система доступна только для чтения</source>
        <translation>Read-only file system</translation>
    </message>
    <message>
        <source>это не папка</source>
        <translation>Not a directory</translation>
    </message>
    <message>
        <source>это папка</source>
        <translation>Is a directory</translation>
    </message>
    <message>
        <source>ошибка ввода-вывода</source>
        <translation>Input/output error</translation>
    </message>
    <message>
        <source>файл слишком велик</source>
        <translation>File too large</translation>
    </message>
    <message>
        <source>слишком длинное имя</source>
        <translation>File name too long</translation>
    </message>
    <message>
        <source>не хватило памяти</source>
        <translation>Cannot allocate memory</translation>
    </message>
    <message>
        <source>открыто слишком много файлов</source>
        <translation>Too many open files</translation>
    </message>
    <message>
        <source>открыто слишком много файлов в системе</source>
        <translation>Too many open files in system</translation>
    </message>
    <message>
        <source>системная ошибка (%1)</source>
        <translation>%1</translation>
    </message>
</context>
</TS>
